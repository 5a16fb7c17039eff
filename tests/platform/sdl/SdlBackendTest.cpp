// The SDL window on SDL's offscreen driver: a GL ES 3.0 context that really draws, events
// pushed into SDL's queue coming out as platform events, and the display rule.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include <SDL2/SDL.h>

#include "platform/sdl/SdlBackend.h"

// Mesa's EGL and driver, which SDL loads and unloads, keep some start-up allocations to the
// end; their frames are gone by then, so they are told apart by SDL's frames below them,
// which only the slow unwinder finds through libraries built without frame pointers.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libSDL2-2.0.so\n";
}
extern "C" const char* __asan_default_options() {
  return "fast_unwind_on_malloc=0";
}
extern "C" const char* __lsan_default_options() {
  return "print_suppressions=0";
}

namespace platform {
namespace {

using Kind = engine::PlatformEvent::Kind;

class SdlBackendTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { setenv("SDL_VIDEODRIVER", "offscreen", 1); }
  void SetUp() override {
    std::string error;
    backend = SdlBackend::Open(SdlWindowOptions{}, &error);
    ASSERT_NE(backend, nullptr) << error;
  }
  std::unique_ptr<SdlBackend> backend;
};

TEST(SdlDisplay, FallbackDriversCountOnlyWhenAskedFor) {
  struct Case {
    const char* driver;
    const char* asked;
    bool counts;
  };
  const Case cases[] = {{"x11", nullptr, true},        {"wayland", "x11", true},
                        {"offscreen", nullptr, false}, {"offscreen", "offscreen", true},
                        {"offscreen", "x11", false},   {"dummy", nullptr, false},
                        {"", nullptr, false}};
  for (const Case& c : cases)
    EXPECT_EQ(SdlBackend::CountsAsDisplay(c.driver, c.asked), c.counts)
        << c.driver << " / " << (c.asked ? c.asked : "null");
}

TEST_F(SdlBackendTest, OpensAPhoneShapedWindowWithAGlEs3Context) {
  EXPECT_EQ(backend->VideoDriver(), "offscreen");
  EXPECT_STREQ(backend->Name(), "sdl");
  EXPECT_NE(backend->contextDescription().find("OpenGL ES 3"), std::string::npos)
      << backend->contextDescription();
  EXPECT_EQ(backend->ScreenSize(), glm::ivec2(540, 960));
  std::string error;
  EXPECT_TRUE(backend->MakeCurrent(&error)) << error;

  // The context draws: clear to a colour and read it back (through SDL's loader, no GL headers).
  using ClearColor = void (*)(float, float, float, float);
  using Clear = void (*)(unsigned int);
  using ReadPixels = void (*)(int, int, int, int, unsigned int, unsigned int, void*);
  auto clearColor = reinterpret_cast<ClearColor>(SDL_GL_GetProcAddress("glClearColor"));
  auto clear = reinterpret_cast<Clear>(SDL_GL_GetProcAddress("glClear"));
  auto readPixels = reinterpret_cast<ReadPixels>(SDL_GL_GetProcAddress("glReadPixels"));
  ASSERT_TRUE(clearColor && clear && readPixels);
  clearColor(1.0f, 0.5f, 0.0f, 1.0f);
  clear(0x4000);  // GL_COLOR_BUFFER_BIT
  unsigned char pixel[4] = {0, 0, 0, 0};
  readPixels(10, 10, 1, 1, 0x1908, 0x1401, pixel);  // GL_RGBA, GL_UNSIGNED_BYTE
  EXPECT_EQ(pixel[0], 255);
  EXPECT_NEAR(pixel[1], 128, 1);
  EXPECT_EQ(pixel[2], 0);
  backend->Present();

  double t0 = backend->NowSeconds();
  SDL_Delay(5);
  EXPECT_GE(backend->NowSeconds() - t0, 0.004);
}

TEST_F(SdlBackendTest, QueuedSdlEventsComeOutAsPlatformEvents) {
  std::vector<engine::PlatformEvent> out;
  backend->PollEvents(out);  // the first poll tells the size
  ASSERT_FALSE(out.empty());
  EXPECT_EQ(out[0].kind, Kind::Resize);
  EXPECT_EQ(out[0].size, glm::ivec2(540, 960));

  SDL_Event down{};
  down.type = SDL_MOUSEBUTTONDOWN;
  down.button.button = SDL_BUTTON_LEFT;
  down.button.x = 100;
  down.button.y = 900;
  SDL_Event finger{};
  finger.type = SDL_FINGERDOWN;
  finger.tfinger.touchId = 3;
  finger.tfinger.fingerId = 1;
  finger.tfinger.x = 0.5f;
  finger.tfinger.y = 0.25f;
  SDL_Event pause{};
  pause.type = SDL_APP_WILLENTERBACKGROUND;
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  for (SDL_Event* e : {&down, &finger, &pause, &quit}) ASSERT_EQ(SDL_PushEvent(e), 1) << SDL_GetError();

  out.clear();
  backend->PollEvents(out);
  std::vector<engine::PlatformEvent> ours;
  for (const auto& e : out)
    if (e.kind != Kind::Focus && e.kind != Kind::Resize) ours.push_back(e);  // the window's own
  ASSERT_EQ(ours.size(), 4u);
  EXPECT_EQ(ours[0].kind, Kind::PointerDown);
  EXPECT_EQ(ours[0].pointerId, 0);
  EXPECT_EQ(ours[0].position, glm::vec2(100.5f, 59.5f));
  EXPECT_EQ(ours[1].kind, Kind::PointerDown);
  EXPECT_EQ(ours[1].pointerId, 1);
  EXPECT_EQ(ours[1].position, glm::vec2(270.0f, 720.0f));
  EXPECT_EQ(ours[2].kind, Kind::Pause);
  EXPECT_TRUE(ours[2].flag);
  EXPECT_EQ(ours[3].kind, Kind::Quit);
}

TEST_F(SdlBackendTest, ResizingTheWindowReportsTheNewDrawableSize) {
  std::vector<engine::PlatformEvent> out;
  backend->PollEvents(out);
  SDL_Window* window = SDL_GL_GetCurrentWindow();
  ASSERT_NE(window, nullptr);
  SDL_SetWindowSize(window, 300, 400);
  out.clear();
  backend->PollEvents(out);
  bool resized = false;
  for (const auto& e : out)
    if (e.kind == Kind::Resize) resized = e.size == glm::ivec2(300, 400);
  EXPECT_TRUE(resized);
  EXPECT_EQ(backend->ScreenSize(), glm::ivec2(300, 400));
}

}  // namespace
}  // namespace platform
