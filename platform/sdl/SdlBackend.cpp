/*
 * Runs the game's window, GL ES context and input on SDL. Open starts SDL video, creates the
 * window and then the context, binds it and reads the sizes; a failure on the way returns null and
 * the destructor releases what exists so far. RefreshSizes passes window and drawable sizes to the
 * translator, which turns SDL events into engine events and is also where ScreenSize reads from.
 * HasDisplay can be asked beforehand, since it starts and stops video by itself.
 */
#include "platform/sdl/SdlBackend.h"

#include "platform/sdl/SdlEventTranslator.h"

namespace platform {
namespace {

SDL_Window* AsWindow(void* w) {
  return static_cast<SDL_Window*>(w);
}

// The context's renderer and version, through SDL's loader so this file needs no GL headers.
std::string DescribeContext() {
  using GetString = const unsigned char* (*)(unsigned int);
  // Needs a current context, which is why Open calls this only after MakeCurrent.
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  if (getString == nullptr) return "unknown GL context";
  const unsigned char* renderer = getString(0x1F01);  // GL_RENDERER
  const unsigned char* version = getString(0x1F02);   // GL_VERSION
  std::string text = renderer != nullptr ? reinterpret_cast<const char*>(renderer) : "unknown renderer";
  if (version != nullptr) text += std::string(", ") + reinterpret_cast<const char*>(version);
  return text;
}

}  // namespace

bool SdlBackend::CountsAsDisplay(const std::string& driver, const char* askedDriver) {
  if (driver.empty()) return false;
  // These drivers show nothing on a screen, so they count only when asked for by name: "offscreen"
  // passes if askedDriver is "offscreen" and fails if it is null, while "x11" passes either way.
  bool fallback = driver == "offscreen" || driver == "dummy";
  return !fallback || (askedDriver != nullptr && driver == askedDriver);
}

bool SdlBackend::HasDisplay(std::string* why) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    if (why != nullptr) *why = std::string("SDL cannot start its video: ") + SDL_GetError();
    return false;
  }
  const char* current = SDL_GetCurrentVideoDriver();
  // Copied while video is still up, because the message below uses it and the driver goes away
  // with the subsystem.
  std::string driver = current != nullptr ? current : "";
  bool ok = CountsAsDisplay(driver, SDL_getenv("SDL_VIDEODRIVER"));
  if (!ok && why != nullptr)
    *why = "no display (SDL found only its '" + (driver.empty() ? std::string("none") : driver) +
           "' video driver)";
  // SDL counts subsystem starts, so this undoes only the start above and leaves a backend that is
  // already open running.
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return ok;
}

SdlBackend::SdlBackend() : translator_(std::make_unique<SdlEventTranslator>()) {}

std::unique_ptr<SdlBackend> SdlBackend::Open(const SdlWindowOptions& options, std::string* error) {
  auto fail = [&](const std::string& step) -> std::unique_ptr<SdlBackend> {
    // The SDL error is read here, before the returning Open destroys the backend and its clean-up
    // calls can replace the text.
    if (error != nullptr) *error = step + ": " + SDL_GetError();
    return nullptr;
  };
  // Touches come as finger events only, the mouse as mouse events only.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return fail("SDL video start-up");
  std::unique_ptr<SdlBackend> backend(new SdlBackend());  // from here on, the destructor cleans up

  // SDL uses these attributes when it creates the window and the context, so they must be set
  // before both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  // Raises each side to at least 1: 0 by 600 becomes 1 by 600.
  glm::ivec2 size = glm::max(options.size, glm::ivec2(1));
  backend->window_ =
      SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                       SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (backend->window_ == nullptr) return fail("SDL window");
  backend->context_ = SDL_GL_CreateContext(AsWindow(backend->window_));
  if (backend->context_ == nullptr) return fail("OpenGL ES 3.0 context");
  // MakeCurrent fills in the error itself, so fail is not used here.
  if (!backend->MakeCurrent(error)) return nullptr;
  // True only if vsync was asked for and the driver accepted it; a refusal does not stop Open.
  backend->hasVsync_ = options.vsync && SDL_GL_SetSwapInterval(1) == 0;
  // Set explicitly because the driver's default interval may not be 0.
  if (!options.vsync) SDL_GL_SetSwapInterval(0);
  backend->contextDescription_ = DescribeContext();
  backend->RefreshSizes();
  return backend;
}

SdlBackend::~SdlBackend() {
  // The context goes before its window. After a failed Open either may be null, but SDL was
  // started in every case, so the quit below has no condition.
  if (context_ != nullptr) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  if (window_ != nullptr) SDL_DestroyWindow(AsWindow(window_));
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool SdlBackend::MakeCurrent(std::string* error) {
  if (SDL_GL_MakeCurrent(AsWindow(window_), static_cast<SDL_GLContext>(context_)) == 0) return true;
  if (error != nullptr) *error = std::string("making the GL context current: ") + SDL_GetError();
  return false;
}

std::string SdlBackend::VideoDriver() const {
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver != nullptr ? driver : "";
}

void SdlBackend::RefreshSizes() {
  // The two differ on high-density screens: a window of 800 by 600 units may have 1600 by 1200
  // pixels to draw.
  glm::ivec2 window{1, 1}, drawable{1, 1};
  SDL_GetWindowSize(AsWindow(window_), &window.x, &window.y);
  SDL_GL_GetDrawableSize(AsWindow(window_), &drawable.x, &drawable.y);
  translator_->SetSizes(window, drawable);
}

void SdlBackend::PollEvents(std::vector<engine::PlatformEvent>& out) {
  // The first poll reports the starting size ahead of any SDL event, so a listener need not wait
  // for a resize.
  if (!sentSize_) {
    engine::PlatformEvent resize;
    resize.kind = engine::PlatformEvent::Kind::Resize;
    resize.size = translator_->drawableSize();
    out.push_back(resize);
    sentSize_ = true;
  }
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    // Sizes are refreshed first, so the translator already holds the new ones when it gets this
    // event.
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) RefreshSizes();
    translator_->Translate(event, out);
  }
}

glm::ivec2 SdlBackend::ScreenSize() const {
  return translator_->drawableSize();
}

double SdlBackend::NowSeconds() const {
  // Ticks divided by ticks per second: 24,000,000 at 10,000,000 gives 2.4. The starting point is
  // arbitrary, so only differences between two calls mean anything.
  return static_cast<double>(SDL_GetPerformanceCounter()) /
         static_cast<double>(SDL_GetPerformanceFrequency());
}

void SdlBackend::Present() {
  SDL_GL_SwapWindow(AsWindow(window_));
}

}  // namespace platform
