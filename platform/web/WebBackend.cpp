/*
 * Runs the game on a browser canvas with a WebGL2 context. Open creates the context, measures the
 * canvas and registers browser callbacks that hold a raw pointer to the backend. Those callbacks
 * turn touches, mouse, focus and size changes into events queued between frames, and PollEvents
 * hands the queue over. Positions and sizes share the pixel ratio that FollowCanvasSize last
 * measured, and the destructor unregisters the callbacks before the context goes.
 */
#include "platform/web/WebBackend.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <cmath>

namespace platform {
namespace {

using engine::PlatformEvent;

PlatformEvent Pointer(PlatformEvent::Kind kind, int id, glm::vec2 position) {
  PlatformEvent event;
  event.kind = kind;
  event.pointerId = id;
  event.position = position;
  return event;
}

PlatformEvent FocusEvent(bool hasFocus) {
  PlatformEvent event;
  event.kind = PlatformEvent::Kind::Focus;
  event.flag = hasFocus;
  return event;
}

// Touches keep the order the browser lists them in; the first one is pointer 0 so that the
// game's first touch is the finger that came down first.
EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* touches, void* user) {
  auto& backend = *static_cast<WebBackend*>(user);
  PlatformEvent::Kind kind = PlatformEvent::Kind::PointerMove;
  if (type == EMSCRIPTEN_EVENT_TOUCHSTART) kind = PlatformEvent::Kind::PointerDown;
  if (type == EMSCRIPTEN_EVENT_TOUCHEND || type == EMSCRIPTEN_EVENT_TOUCHCANCEL)
    kind = PlatformEvent::Kind::PointerUp;
  // The list also holds fingers that did not change, so those are skipped; otherwise lifting one
  // finger would end them all.
  for (int i = 0; i < touches->numTouches; ++i) {
    const EmscriptenTouchPoint& touch = touches->touches[i];
    if (!touch.isChanged) continue;
    backend.Push(Pointer(kind, touch.identifier, backend.ToScreen(touch.targetX, touch.targetY)));
  }
  return EM_TRUE;  // no scrolling, zooming or emulated mouse events
}

// The event waits for the next PollEvents, but onFocusLost runs at once inside the browser's
// callback, since a hidden page may get no further frame.
void ReportFocus(WebBackend& backend, bool hasFocus) {
  backend.Push(FocusEvent(hasFocus));
  if (!hasFocus && backend.onFocusLost) backend.onFocusLost();
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* visibility, void* user) {
  // A hidden page counts as lost focus. Switching tabs can also blur the window, so the same
  // change may be reported twice and onFocusLost must tolerate repeats.
  ReportFocus(*static_cast<WebBackend*>(user), !visibility->hidden);
  return EM_FALSE;
}

EM_BOOL OnFocus(int type, const EmscriptenFocusEvent*, void* user) {
  ReportFocus(*static_cast<WebBackend*>(user), type == EMSCRIPTEN_EVENT_FOCUS);
  return EM_FALSE;
}

EM_BOOL OnResize(int, const EmscriptenUiEvent*, void* user) {
  static_cast<WebBackend*>(user)->FollowCanvasSize();
  return EM_FALSE;
}

// The mouse is pointer 0; its moves count only while its button is down, as a finger's would.
EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* mouse, void* user) {
  auto& backend = *static_cast<WebBackend*>(user);
  glm::vec2 at = backend.ToScreen(mouse->targetX, mouse->targetY);
  if (type == EMSCRIPTEN_EVENT_MOUSEDOWN && mouse->button == 0) {
    backend.Push(Pointer(PlatformEvent::Kind::PointerDown, 0, at));
  } else if (type == EMSCRIPTEN_EVENT_MOUSEMOVE && (mouse->buttons & 1) != 0) {
    backend.Push(Pointer(PlatformEvent::Kind::PointerMove, 0, at));
  } else if (type == EMSCRIPTEN_EVENT_MOUSEUP && mouse->button == 0) {
    backend.Push(Pointer(PlatformEvent::Kind::PointerUp, 0, at));
  } else {
    // Unused mouse events are left to the browser; returning true would suppress its default
    // action.
    return EM_FALSE;
  }
  return EM_TRUE;
}

}  // namespace

WebBackend::WebBackend(std::string canvas) : canvas_(std::move(canvas)) {}

std::unique_ptr<WebBackend> WebBackend::Open(const std::string& canvas, std::string* error) {
  std::unique_ptr<WebBackend> backend(new WebBackend(canvas));
  EmscriptenWebGLContextAttributes attributes;
  // Fills in every attribute, so it must come before the overrides below.
  emscripten_webgl_init_context_attributes(&attributes);
  // WebGL 2 is the browser's counterpart of OpenGL ES 3.0.
  attributes.majorVersion = 2;
  attributes.minorVersion = 0;
  // An opaque canvas, so the alpha the game writes does not let the page show through.
  attributes.alpha = EM_FALSE;
  attributes.depth = EM_TRUE;
  attributes.stencil = EM_TRUE;
  attributes.antialias = EM_FALSE;
  // Screenshots and pixel checks read the frame after it is drawn.
  attributes.preserveDrawingBuffer = EM_TRUE;
  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(canvas.c_str(), &attributes);
  if (context <= 0) {
    if (error != nullptr) *error = "this browser has no WebGL2";
    return nullptr;
  }
  emscripten_webgl_make_context_current(context);
  backend->context_ = static_cast<int>(context);
  // Nothing has been polled yet, so this records the size without queueing a Resize.
  backend->FollowCanvasSize();

  const char* target = backend->canvas_.c_str();
  // The callbacks keep this address. Moving the unique_ptr does not change it, but the backend
  // must stay alive until its destructor has unregistered them.
  void* user = backend.get();
  emscripten_set_touchstart_callback(target, user, EM_TRUE, OnTouch);
  emscripten_set_touchmove_callback(target, user, EM_TRUE, OnTouch);
  emscripten_set_touchend_callback(target, user, EM_TRUE, OnTouch);
  emscripten_set_touchcancel_callback(target, user, EM_TRUE, OnTouch);
  emscripten_set_mousedown_callback(target, user, EM_TRUE, OnMouse);
  // Moves and releases are taken from the window, so a drag that leaves the canvas goes on and
  // still ends.
  emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, user, EM_TRUE, OnMouse);
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, user, EM_TRUE, OnMouse);
  emscripten_set_visibilitychange_callback(user, EM_FALSE, OnVisibility);
  emscripten_set_focus_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, user, EM_FALSE, OnFocus);
  emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, user, EM_FALSE, OnFocus);
  emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, user, EM_FALSE, OnResize);
  emscripten_set_orientationchange_callback(user, EM_FALSE,
                                            [](int, const EmscriptenOrientationChangeEvent*, void* u) {
                                              static_cast<WebBackend*>(u)->FollowCanvasSize();
                                              return EM_FALSE;
                                            });
  return backend;
}

// A null callback unregisters the handler. Each registration made in Open needs its counterpart
// here, or the browser would call into a destroyed backend.
WebBackend::~WebBackend() {
  const char* target = canvas_.c_str();
  emscripten_set_touchstart_callback(target, nullptr, EM_TRUE, nullptr);
  emscripten_set_touchmove_callback(target, nullptr, EM_TRUE, nullptr);
  emscripten_set_touchend_callback(target, nullptr, EM_TRUE, nullptr);
  emscripten_set_touchcancel_callback(target, nullptr, EM_TRUE, nullptr);
  emscripten_set_mousedown_callback(target, nullptr, EM_TRUE, nullptr);
  emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, nullptr);
  emscripten_set_focus_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, nullptr);
  emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, nullptr);
  emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, nullptr);
  emscripten_set_orientationchange_callback(nullptr, EM_FALSE, nullptr);
  if (context_ > 0) emscripten_webgl_destroy_context(context_);
}

// Appends to `out` without clearing it. The first call puts the size ahead of any queued input, so
// the game knows the screen before it receives a position.
void WebBackend::PollEvents(std::vector<engine::PlatformEvent>& out) {
  if (!sentSize_) {
    PlatformEvent resize;
    resize.kind = PlatformEvent::Kind::Resize;
    resize.size = size_;
    out.push_back(resize);
    sentSize_ = true;
  }
  out.insert(out.end(), queued_.begin(), queued_.end());
  // Emptied after copying, so each event is delivered once.
  queued_.clear();
}

double WebBackend::NowSeconds() const {
  // The browser's clock counts milliseconds.
  return emscripten_get_now() / 1000.0;
}

// Matches the canvas's pixel buffer to its size on the page. A 411.4 CSS pixel width at a ratio of
// 2.625 gives 1079.925, rounded to 1080.
void WebBackend::FollowCanvasSize() {
  double cssWidth = 0.0;
  double cssHeight = 0.0;
  emscripten_get_element_css_size(canvas_.c_str(), &cssWidth, &cssHeight);
  pixelRatio_ = emscripten_get_device_pixel_ratio();
  // Written as a negation so that NaN falls back to 1 as well as zero and negative ratios.
  if (!(pixelRatio_ > 0.0)) pixelRatio_ = 1.0;
  glm::ivec2 size{static_cast<int>(std::lround(cssWidth * pixelRatio_)),
                  static_cast<int>(std::lround(cssHeight * pixelRatio_))};
  // A canvas that is not laid out measures 0, and later code gets at least one pixel.
  size = glm::max(size, glm::ivec2(1));
  // Setting a canvas's size clears it even when the value is the same, so an unchanged size stops
  // here. The pixel ratio has already been updated for ToScreen.
  if (size == size_) return;
  size_ = size;
  emscripten_set_canvas_element_size(canvas_.c_str(), size.x, size.y);
  if (!sentSize_) return;  // the first PollEvents reports it
  PlatformEvent resize;
  resize.kind = PlatformEvent::Kind::Resize;
  resize.size = size_;
  queued_.push_back(resize);
}

// Turns CSS pixels from the canvas's top-left into screen pixels with y up. At a ratio of 2 and a
// height of 1920, (50, 100) becomes (100, 1720).
glm::vec2 WebBackend::ToScreen(double cssX, double cssY) const {
  return {static_cast<float>(cssX * pixelRatio_), static_cast<float>(size_.y - cssY * pixelRatio_)};
}

}  // namespace platform
