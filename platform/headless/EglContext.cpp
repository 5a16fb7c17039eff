/*
 * Opens an OpenGL ES 3 context through EGL without a window or surface. Create goes from the
 * client extensions through display, config and context to binding, and the first step that fails
 * ends it with a message and a null result. Once the display is initialised, the half-built object
 * holds the handles, so an early return cleans up through the destructor.
 */
#include "platform/headless/EglContext.h"

#include <cstdio>

#include <EGL/egl.h>
#include <EGL/eglext.h>

namespace platform {
namespace {

// eglGetError also resets the error, so this must run straight after the failed call, before any
// other EGL call. An allocation failure reads as "0x3003".
std::string EglErrorText(const char* step) {
  char code[16];
  std::snprintf(code, sizeof code, "0x%04X", static_cast<unsigned>(eglGetError()));
  return std::string("EGL: ") + step + " failed (error " + code + ")";
}

// Spaces around both the list and the name make only whole words match: "EGL_KHR_image" is not
// found in a list that holds just "EGL_KHR_image_base".
bool HasExtension(const char* list, const std::string& name) {
  if (list == nullptr) return false;
  std::string all = std::string(" ") + list + " ";
  return all.find(" " + name + " ") != std::string::npos;
}

}  // namespace

std::unique_ptr<EglContext> EglContext::Create(std::string* error, bool* noDisplay) {
  // Stays true through every return up to eglInitialize, so those failures all count as having no
  // display; later ones do not.
  if (noDisplay != nullptr) *noDisplay = true;
  auto fail = [error](const std::string& why) -> std::unique_ptr<EglContext> {
    if (error != nullptr) *error = why;
    return nullptr;
  };
  // Without a display this asks for the client extensions; EGL returns null if it does not support
  // that query, which HasExtension takes as not found.
  const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
  if (!HasExtension(clientExtensions, "EGL_MESA_platform_surfaceless"))
    return fail("EGL: the surfaceless platform (EGL_MESA_platform_surfaceless) is not available");
  auto getPlatformDisplay =
      reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
  if (getPlatformDisplay == nullptr) return fail("EGL: eglGetPlatformDisplayEXT is missing");
  EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
  if (display == EGL_NO_DISPLAY) return fail(EglErrorText("opening the surfaceless display"));
  EGLint major = 0, minor = 0;
  if (eglInitialize(display, &major, &minor) != EGL_TRUE) return fail(EglErrorText("eglInitialize"));

  if (noDisplay != nullptr) *noDisplay = false;
  std::unique_ptr<EglContext> result(new EglContext());
  result->display_ = display;  // terminated by the destructor from here on

  if (eglBindAPI(EGL_OPENGL_ES_API) != EGL_TRUE) return fail(EglErrorText("eglBindAPI(GLES)"));
  // Without the pbuffer bit and explicit RGBA8 sizes the surfaceless platform may offer no
  // config at all, depending on the driver's enumeration order.
  const EGLint configAttributes[] = {EGL_SURFACE_TYPE,
                                     EGL_PBUFFER_BIT,
                                     EGL_RENDERABLE_TYPE,
                                     EGL_OPENGL_ES3_BIT,
                                     EGL_RED_SIZE,
                                     8,
                                     EGL_GREEN_SIZE,
                                     8,
                                     EGL_BLUE_SIZE,
                                     8,
                                     EGL_ALPHA_SIZE,
                                     8,
                                     EGL_NONE};
  EGLConfig config = nullptr;
  EGLint configCount = 0;
  if (eglChooseConfig(display, configAttributes, &config, 1, &configCount) != EGL_TRUE)
    return fail(EglErrorText("eglChooseConfig"));
  // eglChooseConfig also succeeds when nothing matches, so the count needs its own check.
  if (configCount < 1) return fail("EGL: no RGBA8 pbuffer config with OpenGL ES 3 support");
  const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
  EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
  if (context == EGL_NO_CONTEXT) return fail(EglErrorText("creating an OpenGL ES 3.0 context"));
  // Stored before binding, so that the destructor destroys the context if MakeCurrent fails.
  result->context_ = context;
  if (!result->MakeCurrent()) return fail(EglErrorText("making the context current without a surface"));
  // Version 1.5 with vendor "X" gives "EGL 1.5 X"; a null vendor adds nothing after the space.
  result->description_ = std::string("EGL ") + std::to_string(major) + "." + std::to_string(minor) + " " +
                         (eglQueryString(display, EGL_VENDOR) ? eglQueryString(display, EGL_VENDOR) : "");
  return result;
}

EglContext::~EglContext() {
  if (display_ == nullptr) return;
  // Unbinding comes first because EGL puts off destroying a context for as long as it is current
  // on a thread.
  eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  if (context_ != nullptr) eglDestroyContext(display_, context_);
  // The display stays initialised: EGL shares one per process, and terminating it unloads
  // the driver, which would make the next context slower to create.
}

bool EglContext::MakeCurrent() {
  return eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_) == EGL_TRUE;
}

}  // namespace platform
