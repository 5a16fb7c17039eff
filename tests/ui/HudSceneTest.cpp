// The HUD and the coin fly-out in the real UI scene over the real game scene (null device,
// fixed frame time): the camera's authored clips hide the HUD on the way to the creation
// view and show it on the way back, and a burst from the game scene lands on the counter.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/contexts/Contexts.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/creation/view/CameraMover.h"
#include "platform/headless/HeadlessBackend.h"
#include "program/GameRunner.h"
#include "tests/support/GameRun.h"
#include "tests/support/TempFolder.h"
#include "ui/coins/CoinsSpawnerService.h"
#include "ui/coins/CoinsSpawnerView.h"
#include "ui/coins/UICoinView.h"
#include "ui/hud/HudView.h"

namespace {

constexpr float DT = 1.0f / 60;

struct HudScene : ::testing::TestWithParam<glm::ivec2> {
  HudScene() : backend(GetParam()) {
    engine::Log::SetEchoToStderr(false);
    std::string error;
    EXPECT_TRUE(
        test_support::StartGame(runner, test_support::GameRunOptions(dataFolder, DT), backend, &error))
        << error;
    ui = test_support::FramesUntilLoaded(*runner, "Ui", 600);
    Frames(2);
    if (ui == nullptr) return;
    game = runner->contexts().ForScene(*runner->engine().scenes().GetSceneByName("Game"));
    hud = &ui->Resolve<UI::Hud::HudView>();
  }
  ~HudScene() override {
    runner.reset();
    engine::Log::SetEchoToStderr(true);
  }
  void SetUp() override { ASSERT_NE(ui, nullptr) << "the UI scene did not load"; }
  void Frames(int n) { test_support::Frames(*runner, n); }
  void Seconds(float s) { Frames(static_cast<int>(s / DT + 0.5f)); }
  bool IsHudShown() const { return hud->resourceWidgetView->hudObject->activeInHierarchy(); }

  test_support::TempFolder dataFolder{"hudscene"};
  engine::LogCapture log;
  platform::HeadlessBackend backend;
  std::unique_ptr<program::GameRunner> runner;
  engine::di::Context* ui = nullptr;
  engine::di::Context* game = nullptr;
  UI::Hud::HudView* hud = nullptr;
};

TEST_P(HudScene, CameraClipsHideTheHudForTheCreationAndShowItAfter) {
  EXPECT_TRUE(IsHudShown()) << "shown over the main screen";
  auto* camera = game->Resolve<engine::Scene>().FindFirst<Game::View::CameraMover>();
  ASSERT_NE(camera, nullptr);
  camera->MoveToCreation();
  Frames(2);
  EXPECT_FALSE(IsHudShown());
  camera->MoveToStart();
  Seconds(0.9f);
  EXPECT_FALSE(IsHudShown()) << "comes back as the camera arrives";
  Seconds(0.2f);
  EXPECT_TRUE(IsHudShown());
  EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

TEST_P(HudScene, BurstFromTheGameSceneLandsOnTheHudsCoinIcon) {
  auto& coins = game->Resolve<UI::Coins::CoinsSpawnerService>();
  auto& pool = game->Resolve<UI::Coins::UICoinView::Factory>().Pool();
  EXPECT_EQ(pool.NumTotal(), 2u);
  bool called = false;
  coins.SpawnCoins({GetParam().x / 2.0f, 300.0f, 0.0f}, 30, [&] { called = true; });
  EXPECT_EQ(pool.NumActive(),
            static_cast<std::size_t>(game->Resolve<UI::Coins::CoinsSpawnerView>().spawnCount));
  Seconds(0.85f);
  EXPECT_TRUE(called);
  Seconds(0.5f);
  EXPECT_EQ(pool.NumActive(), 0u);
  // The spawner's target and the HUD's icon are one place on the screen.
  glm::vec2 target(game->Resolve<UI::Coins::CoinsSpawnerView>().targetRect->position());
  engine::Rect icon =
      static_cast<engine::RectTransform&>(hud->resourceWidgetView->icon->transform()).worldRect();
  EXPECT_NEAR(target.x, icon.center().x, 1.0f);
  EXPECT_NEAR(target.y, icon.center().y, 1.0f);
  EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

// A phone in portrait, a 3:4 tablet and a desktop window.
INSTANTIATE_TEST_SUITE_P(Screens, HudScene,
                         ::testing::Values(glm::ivec2(540, 960), glm::ivec2(720, 960), glm::ivec2(1280, 720)),
                         [](const ::testing::TestParamInfo<glm::ivec2>& screen) {
                           return std::to_string(screen.param.x) + "x" + std::to_string(screen.param.y);
                         });

}  // namespace
