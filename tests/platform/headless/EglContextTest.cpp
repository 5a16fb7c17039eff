// The headless GL context: it comes up on EGL's surfaceless platform with no default
// framebuffer, draws into a framebuffer of its own and reads the frame back, and a
// context made current again finds its own state. Skips only when there is no EGL display.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <EGL/egl.h>
#include <GLES3/gl3.h>

#include "platform/headless/EglContext.h"

namespace platform {
namespace {

std::unique_ptr<EglContext> MakeContext() {
  std::string error;
  bool noDisplay = false;
  std::unique_ptr<EglContext> context = EglContext::Create(&error, &noDisplay);
  if (!context && !noDisplay) ADD_FAILURE() << error;
  return context;
}

#define REQUIRE_CONTEXT(context) \
  if (!(context)) GTEST_SKIP() << "no EGL display on this machine"

TEST(EglContext, ComesUpSurfacelessWithAnEs3ContextCurrent) {
  std::unique_ptr<EglContext> context = MakeContext();
  REQUIRE_CONTEXT(context);
  EXPECT_EQ(context->description().rfind("EGL 1.", 0), 0u) << context->description();
  EXPECT_NE(eglGetCurrentContext(), EGL_NO_CONTEXT);
  EXPECT_EQ(eglGetCurrentSurface(EGL_DRAW), EGL_NO_SURFACE);
  EXPECT_EQ(eglGetCurrentSurface(EGL_READ), EGL_NO_SURFACE);
  const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  ASSERT_NE(version, nullptr);
  EXPECT_EQ(std::string(version).rfind("OpenGL ES 3", 0), 0u) << version;
  // No window, so no default framebuffer to draw into.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  EXPECT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_UNDEFINED));

  context.reset();
  EXPECT_EQ(eglGetCurrentContext(), EGL_NO_CONTEXT);
}

TEST(EglContext, ClearedFrameReadsBackFromItsFramebuffer) {
  std::unique_ptr<EglContext> context = MakeContext();
  REQUIRE_CONTEXT(context);
  constexpr int W = 8, H = 6;
  GLuint colour = 0, framebuffer = 0;
  glGenRenderbuffers(1, &colour);
  glBindRenderbuffer(GL_RENDERBUFFER, colour);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, W, H);
  glGenFramebuffers(1, &framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
  ASSERT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));

  glViewport(0, 0, W, H);
  glClearColor(1.0f, 0.5f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  // A scissored second clear, so a read-back that ignores the frame cannot pass.
  glEnable(GL_SCISSOR_TEST);
  glScissor(0, 0, 2, 1);
  glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  glDisable(GL_SCISSOR_TEST);

  unsigned char pixels[W * H * 4] = {};
  glReadPixels(0, 0, W, H, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  for (int y = 0; y < H; ++y) {
    for (int x = 0; x < W; ++x) {
      const unsigned char* p = pixels + (y * W + x) * 4;
      bool blue = y == 0 && x < 2;
      EXPECT_EQ(p[0], blue ? 0 : 255) << x << "," << y;
      EXPECT_NEAR(p[1], blue ? 0 : 128, 1) << x << "," << y;
      EXPECT_EQ(p[2], blue ? 255 : 0) << x << "," << y;
      EXPECT_EQ(p[3], 255) << x << "," << y;
    }
  }
  glDeleteFramebuffers(1, &framebuffer);
  glDeleteRenderbuffers(1, &colour);
}

TEST(EglContext, MakeCurrentAgainBringsBackThatContextsState) {
  std::unique_ptr<EglContext> first = MakeContext();
  REQUIRE_CONTEXT(first);
  glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
  std::unique_ptr<EglContext> second = MakeContext();
  ASSERT_NE(second, nullptr);
  glClearColor(0.0f, 1.0f, 0.0f, 1.0f);

  ASSERT_TRUE(first->MakeCurrent());
  GLfloat clear[4] = {};
  glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
  EXPECT_EQ(clear[0], 1.0f);
  EXPECT_EQ(clear[1], 0.0f);

  ASSERT_TRUE(second->MakeCurrent());
  glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
  EXPECT_EQ(clear[0], 0.0f);
  EXPECT_EQ(clear[1], 1.0f);
}

}  // namespace
}  // namespace platform
