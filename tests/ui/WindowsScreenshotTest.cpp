// The main screen and the game screen drawn on the GL device at phone size (540x960): the
// shots are kept in the build folder for people to look at, and a few pixels are checked.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/base/SignalsController.h"
#include "engine/contexts/Contexts.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/TextureLoader.h"
#include "platform/headless/EglContext.h"
#include "platform/headless/HeadlessBackend.h"
#include "program/GameRunner.h"
#include "tests/support/GameRun.h"
#include "tests/support/GlRun.h"
#include "tests/support/TempFolder.h"
#include "ui/gamescreen/GameScreenWindowView.h"
#include "ui/mainscreen/MainScreenWindowView.h"

namespace fs = std::filesystem;

namespace {

constexpr float DT = 1.0f / 60;

// Mean colour (0..255) of the pixels in [x0, x1) x [y0, y1), y counted from the bottom.
glm::vec3 Mean(const engine::Texture& shot, int x0, int y0, int x1, int y1) {
  glm::vec3 sum(0.0f);
  const auto& px = shot.pixels();
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(shot.width()) +
                       static_cast<std::size_t>(x)) *
                      4;
      sum += glm::vec3(px[i], px[i + 1], px[i + 2]);
    }
  return sum / static_cast<float>((x1 - x0) * (y1 - y0));
}

std::string Describe(glm::vec3 c) {
  return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

TEST(WindowsScreenshots, MainScreenAndGameScreenAtPhoneSize) {
  std::string eglError;
  bool noDisplay = false;
  auto gl = platform::EglContext::Create(&eglError, &noDisplay);
  if (!gl && noDisplay) GTEST_SKIP() << "no EGL display on this machine";
  ASSERT_TRUE(gl) << eglError;

  test_support::TempFolder dataDir("ui-shots");
  engine::Log::SetEchoToStderr(false);
  engine::LogCapture log;
  platform::HeadlessBackend backend({540, 960});
  program::RunOptions options = test_support::GlRunOptions(dataDir, DT);
  // Nobody taps the interstitial's close button here: it closes by itself after its time.
  dataDir.Write("AdNetwork.json", R"({"autoCloseSeconds": 0.5})");
  std::unique_ptr<program::GameRunner> runner;
  std::string error;
  ASSERT_TRUE(test_support::StartGame(runner, options, backend, &error)) << error;
  auto frames = [&](int n) { test_support::Frames(*runner, n); };
  frames(150);  // loading done, the main screen up
  engine::Scene* uiScene = runner->engine().scenes().GetSceneByName("Ui");
  ASSERT_NE(uiScene, nullptr);
  engine::di::Context* ui = runner->contexts().ForScene(*uiScene);
  ASSERT_NE(ui, nullptr);
  engine::di::Context* game = runner->contexts().ForScene(*runner->engine().scenes().GetSceneByName("Game"));
  auto keep = [&](const std::string& shot, const char* name) {
    fs::path kept = fs::path(MILLINER_BINARY_DIR) / ("screenshot_" + std::string(name) + ".png");
    fs::copy_file(shot, kept, fs::copy_options::overwrite_existing);
    return engine::LoadTextureFile(kept.string(), name);
  };

  std::string mainShot = runner->SaveScreenshot();
  ASSERT_FALSE(mainShot.empty());
  auto main = keep(mainShot, "main_screen");
  ASSERT_EQ(main->width(), 540);
  glm::vec3 play = Mean(*main, 200, 200, 340, 240);  // the Play button's face, around "PLAY"
  EXPECT_GT(play.g, play.r + 20.0f) << "a green Play button: " << Describe(play);
  glm::vec3 title = Mean(*main, 100, 730, 130, 750);  // the title panel beside the subtitle
  EXPECT_GT(title.r, 220.0f) << "a cream title panel: " << Describe(title);
  EXPECT_GT(title.b, 150.0f) << Describe(title);

  // Play: the interstitial (if any) closes, the game screen opens and the first customer
  // comes; the controls show 1.5 s after the creation starts.
  auto& hub = game->Resolve<Game::Controllers::SignalsController>();
  bool started = false;
  hub.onStartCreation.Add([&] { started = true; });
  ui->Resolve<UI::MainScreen::MainScreenWindowView>().playButton->onClick.Invoke();
  for (int i = 0; i < 3000 && !started; ++i) runner->Frame();
  ASSERT_TRUE(started);
  frames(150);
  hub.InvokeSignal(Game::Controllers::SignalType::StepProgressBarUpdate, 0.6f);
  frames(20);
  std::string gameShot = runner->SaveScreenshot();
  ASSERT_FALSE(gameShot.empty());
  auto gameScreen = keep(gameShot, "game_screen");
  auto& view = ui->Resolve<UI::GameScreen::GameScreenWindowView>();
  EXPECT_FLOAT_EQ(view.barProgressImage->fillAmount(), 0.6f);
  EXPECT_EQ(view.levelText->text(), "HAT 1");
  // The progress fill's left part is filled, its right part shows the empty frame.
  glm::vec3 filled = Mean(*gameScreen, 100, 700, 130, 706);
  glm::vec3 empty = Mean(*gameScreen, 400, 700, 430, 706);
  EXPECT_GT(glm::length(filled - empty), 60.0f) << Describe(filled) << " vs " << Describe(empty);
  runner.reset();
  engine::Log::SetEchoToStderr(true);
  for (const std::string& e : log.Errors()) ADD_FAILURE() << e;
}

// The main screen on tall phones (19.5:9, 20:9, 21:9) and in landscape: the band along the
// top, between the coin counter and the settings button, is the workshop's warm wallpaper
// in every row, not the pale ceiling or the dark line of its cornice and beams.
TEST(WindowsScreenshots, TheWorkshopWallFillsTheTopOfTallAndWideScreens) {
  std::string eglError;
  bool noDisplay = false;
  auto gl = platform::EglContext::Create(&eglError, &noDisplay);
  if (!gl && noDisplay) GTEST_SKIP() << "no EGL display on this machine";
  ASSERT_TRUE(gl) << eglError;
  engine::Log::SetEchoToStderr(false);
  const glm::ivec2 sizes[] = {{540, 1170}, {540, 1200}, {540, 1260}, {960, 540}};
  for (glm::ivec2 size : sizes) {
    const std::string name = "main_screen_" + std::to_string(size.x) + "x" + std::to_string(size.y);
    SCOPED_TRACE(name);
    test_support::TempFolder dataDir("ui-shots-" + name);
    engine::LogCapture log;
    platform::HeadlessBackend backend(size);
    std::unique_ptr<program::GameRunner> runner;
    std::string error;
    ASSERT_TRUE(test_support::StartGame(runner, test_support::GlRunOptions(dataDir, DT), backend, &error))
        << error;
    test_support::Frames(*runner, 150);
    std::string shotFile = runner->SaveScreenshot();
    ASSERT_FALSE(shotFile.empty());
    fs::path kept = fs::path(MILLINER_BINARY_DIR) / ("screenshot_" + name + ".png");
    fs::copy_file(shotFile, kept, fs::copy_options::overwrite_existing);
    auto shot = engine::LoadTextureFile(kept.string(), name);
    ASSERT_EQ(shot->width(), size.x);
    int x0 = size.x * 45 / 100, x1 = size.x * 75 / 100;
    for (int row = 0; row < 20; ++row) {
      int y = size.y - 1 - row;
      glm::vec3 c = Mean(*shot, x0, y, x1, y + 1);
      EXPECT_GT(c.r * 0.3f + c.g * 0.59f + c.b * 0.11f, 180.0f) << "row " << row << ": " << Describe(c);
      EXPECT_LT(c.b, c.r - 12.0f) << "row " << row << " is not the warm wallpaper: " << Describe(c);
    }
    runner.reset();
    for (const std::string& e : log.Errors()) ADD_FAILURE() << e;
  }
  engine::Log::SetEchoToStderr(true);
}

}  // namespace
