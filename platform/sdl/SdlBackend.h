// The desktop window: an SDL2 window (resizable, phone-shaped by default) with an OpenGL
// ES 3.0 context, vsync on, and its events turned into platform events. Owns SDL's video
// subsystem, the window and the context for its lifetime. Callers never see SDL types:
// what a GL device needs (a current context, the drawable size, presenting) is here.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Backend.h"

namespace platform {

class SdlEventTranslator;

struct SdlWindowOptions {
  glm::ivec2 size{540, 960};  // window units (pixels unless the display scales)
  std::string title = "Milliner";
  bool vsync = true;
};

class SdlBackend : public engine::Backend {
 public:
  // Whether SDL can open windows on a real display. SDL falls back to its "offscreen"
  // driver when there is none; that counts only when asked for through SDL_VIDEODRIVER.
  // False with the reason in `*why`.
  static bool HasDisplay(std::string* why);
  // The rule HasDisplay applies to SDL's chosen driver and the SDL_VIDEODRIVER value (or null).
  static bool CountsAsDisplay(const std::string& driver, const char* askedDriver);

  // The window with its GL ES 3.0 context current; null with the failing step in `*error`.
  static std::unique_ptr<SdlBackend> Open(const SdlWindowOptions& options, std::string* error);
  ~SdlBackend() override;
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;

  // The first call also reports the drawable size as a Resize.
  void PollEvents(std::vector<engine::PlatformEvent>& out) override;
  // The drawable size in pixels.
  glm::ivec2 ScreenSize() const override;
  double NowSeconds() const override;
  // Swaps the window's buffers (waits for the display's refresh with vsync).
  void Present() override;
  const char* Name() const override { return "sdl"; }

  // Makes the window's context current on this thread again; false with SDL's reason.
  bool MakeCurrent(std::string* error = nullptr);
  // The video driver SDL runs on ("x11", "wayland", "offscreen"...).
  std::string VideoDriver() const;
  // GL_RENDERER and GL_VERSION of the context, for logs.
  const std::string& contextDescription() const { return contextDescription_; }
  // Whether the swap interval of 1 was accepted (the offscreen driver has none).
  bool hasVsync() const { return hasVsync_; }

 private:
  SdlBackend();
  void RefreshSizes();

  void* window_ = nullptr;   // SDL_Window
  void* context_ = nullptr;  // SDL_GLContext
  std::unique_ptr<SdlEventTranslator> translator_;
  std::string contextDescription_;
  bool hasVsync_ = false;
  bool sentSize_ = false;
};

}  // namespace platform
