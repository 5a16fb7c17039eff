// The trade panel drawn on the GL device at phone size (540x960), during a real customer's
// visit: the hint lines, sad faces after refusals, sleeping faces and happy faces after a
// sale. The shots go to the test's temporary folder and to <build>/screenshots for people to
// look at; the states they show are checked on the view.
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
#include "game/creation/controllers/DataController.h"
#include "game/trade/TradeController.h"
#include "game/trade/TradeRules.h"
#include "game/trade/TradeView.h"
#include "platform/headless/EglContext.h"
#include "platform/headless/HeadlessBackend.h"
#include "program/GameRunner.h"
#include "tests/support/GameRun.h"
#include "tests/support/GlRun.h"
#include "tests/support/TempFolder.h"
#include "ui/mainscreen/MainScreenWindowView.h"

namespace fs = std::filesystem;

namespace {

constexpr float DT = 1.0f / 60;

TEST(TradeScreenshots, HintLinesSadSleepingAndHappyFacesAtPhoneSize) {
  std::string eglError;
  bool noDisplay = false;
  auto gl = platform::EglContext::Create(&eglError, &noDisplay);
  if (!gl && noDisplay) GTEST_SKIP() << "no EGL display on this machine";
  ASSERT_TRUE(gl) << eglError;

  test_support::TempFolder dataDir("trade-shots");
  engine::Log::SetEchoToStderr(false);
  engine::LogCapture log;
  platform::HeadlessBackend backend({540, 960});
  program::RunOptions options = test_support::GlRunOptions(dataDir, DT);
  dataDir.Write("AdNetwork.json", R"({"autoCloseSeconds": 0.5})");
  std::unique_ptr<program::GameRunner> runner;
  std::string error;
  ASSERT_TRUE(test_support::StartGame(runner, options, backend, &error)) << error;
  auto frames = [&](int n) { test_support::Frames(*runner, n); };
  auto seconds = [&](float s) { frames(static_cast<int>(s / DT + 0.5f)); };
  frames(150);
  engine::di::Context* ui = runner->contexts().ForScene(*runner->engine().scenes().GetSceneByName("Ui"));
  engine::di::Context* game = runner->contexts().ForScene(*runner->engine().scenes().GetSceneByName("Game"));
  ASSERT_NE(ui, nullptr);
  ASSERT_NE(game, nullptr);
  auto& hub = game->Resolve<Game::Controllers::SignalsController>();
  auto& view = game->Resolve<Game::View::TradeView>();
  auto& trade = game->Resolve<Game::Controllers::TradeController>();
  // Play brings the first customer; the trade is started as the end of the creation starts it.
  bool started = false;
  hub.onStartCreation.Add([&] { started = true; });
  ui->Resolve<UI::MainScreen::MainScreenWindowView>().playButton->onClick.Invoke();
  for (int i = 0; i < 3000 && !started; ++i) runner->Frame();
  ASSERT_TRUE(started);
  auto shoot = [&](const char* name) {
    std::string shot = runner->SaveScreenshot();
    EXPECT_FALSE(shot.empty()) << name;
    fs::path kept = dataDir.root() / (std::string(name) + ".png");
    fs::copy_file(shot, kept, fs::copy_options::overwrite_existing);
    fs::create_directories(fs::path(MILLINER_BINARY_DIR) / "screenshots");
    fs::copy_file(shot, fs::path(MILLINER_BINARY_DIR) / "screenshots" / (std::string(name) + ".png"),
                  fs::copy_options::overwrite_existing);
    return engine::LoadTextureFile(kept.string(), name);
  };
  auto offer = [&](int price) {
    view.slider->SetValue(static_cast<float>(price));
    view.offerButton->onClick.Invoke();
  };
  auto startTrade = [&] {
    hub.InvokeSignal(Game::Controllers::SignalType::CreationFinished);
    seconds(2.7f);  // shown, and the hint lines start
  };

  startTrade();
  ASSERT_TRUE(view.moveObjectsAnimator->isNeedSpawn());
  seconds(0.75f);
  auto lines = shoot("trade-hint-lines");
  ASSERT_EQ(lines->width(), 540);
  const Game::Data::TradeData prices = trade.CurrentTradeData();
  const int limit = Game::Trade::TradeLimit(prices);
  offer(prices.maxPrice);
  seconds(1.2f);
  offer(prices.maxPrice);
  seconds(0.7f);
  shoot("trade-sad");
  EXPECT_EQ(view.currentHappySmilesCount(), 1);
  seconds(10.0f);  // the last happy face falls asleep
  EXPECT_FALSE(view.isStartSleeping());
  offer(limit);
  seconds(7.0f);  // the panel has left and the faces are reset

  startTrade();
  seconds(9.0f);  // all three asleep
  EXPECT_FALSE(view.isStartSleeping());
  shoot("trade-sleeping");
  offer(limit);
  seconds(0.6f);
  shoot("trade-happy");
  runner.reset();
  engine::Log::SetEchoToStderr(true);
  for (const std::string& e : log.Errors()) ADD_FAILURE() << e;
}

}  // namespace
