// A GL ES 3.0 context without a window: EGL on Mesa's surfaceless platform (llvmpipe when
// no GPU is there). Owns the display and the context, current on the creating thread.
// The context has no default framebuffer; the render device draws the screen offscreen.
// Must not depend on the engine or on GL itself.
#pragma once

#include <memory>
#include <string>

namespace platform {

class EglContext {
 public:
  // The context, current on this thread; null with `*error` naming the EGL step that failed.
  // `*noDisplay` tells apart the case of no EGL display at all (no driver on this machine).
  static std::unique_ptr<EglContext> Create(std::string* error, bool* noDisplay = nullptr);
  ~EglContext();
  EglContext(const EglContext&) = delete;
  EglContext& operator=(const EglContext&) = delete;

  // Makes the context current on this thread again (after another context was).
  bool MakeCurrent();
  // Vendor/renderer line for logs, e.g. "Mesa llvmpipe (LLVM 15.0.6, 256 bits)".
  const std::string& description() const { return description_; }

 private:
  EglContext() = default;
  void* display_ = nullptr;  // EGLDisplay
  void* context_ = nullptr;  // EGLContext
  std::string description_;
};

}  // namespace platform
