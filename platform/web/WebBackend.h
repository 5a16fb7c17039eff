// The browser backend: the page's canvas with a WebGL2 context, its touch and mouse events
// as touches (CSS pixels times the device pixel ratio, origin bottom-left), its size following
// resizes and rotation, and tab visibility and window focus as application focus. The browser
// owns the loop: the animation-frame callback calls the game's Frame(). No Emscripten type
// leaves this folder.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Backend.h"

namespace platform {

class WebBackend : public engine::Backend {
 public:
  // The canvas (a CSS selector, "#canvas") with its WebGL2 context current; null with the
  // reason in `*error` when the browser has no WebGL2.
  static std::unique_ptr<WebBackend> Open(const std::string& canvas, std::string* error);
  ~WebBackend() override;
  WebBackend(const WebBackend&) = delete;
  WebBackend& operator=(const WebBackend&) = delete;

  // The first call also reports the drawing-buffer size as a Resize.
  void PollEvents(std::vector<engine::PlatformEvent>& out) override;
  // The drawing buffer in device pixels.
  glm::ivec2 ScreenSize() const override { return size_; }
  double NowSeconds() const override;
  // The browser shows the frame when the animation-frame callback returns.
  void Present() override {}
  const char* Name() const override { return "web"; }

  // Called when the tab is hidden or the window loses focus, after the focus event is queued:
  // the browser may not call the animation-frame callback again before the page goes, so the
  // game runs its frame (and saves) from here.
  std::function<void()> onFocusLost;

  // Queues an event; the page's callbacks call it.
  void Push(const engine::PlatformEvent& event) { queued_.push_back(event); }
  // Sizes the drawing buffer to the canvas's CSS size times the device pixel ratio and
  // queues a Resize when that changed.
  void FollowCanvasSize();
  // A CSS-pixel position on the canvas in screen pixels, origin bottom-left.
  glm::vec2 ToScreen(double cssX, double cssY) const;

 private:
  explicit WebBackend(std::string canvas);

  std::string canvas_;
  int context_ = 0;  // EMSCRIPTEN_WEBGL_CONTEXT_HANDLE
  glm::ivec2 size_{0};
  double pixelRatio_ = 1.0;
  std::vector<engine::PlatformEvent> queued_;
  bool sentSize_ = false;
};

}  // namespace platform
