// The trade panel in the real game scene (null device, 60 frames per second): its waits
// around the animator's "Start" and "Finish", the hint lines it starts and stops, the coins
// of a sale, and the idle timer that sends the happy faces to sleep.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/base/SignalsController.h"
#include "engine/contexts/Contexts.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/creation/controllers/DataController.h"
#include "game/trade/TradeController.h"
#include "game/trade/TradeRules.h"
#include "game/trade/TradeView.h"
#include "platform/headless/HeadlessBackend.h"
#include "program/GameRunner.h"
#include "tests/support/GameRun.h"
#include "tests/support/TempFolder.h"
#include "ui/coins/UICoinView.h"

namespace {

using Game::Controllers::SignalType;
constexpr float DT = 1.0f / 60;
constexpr double FRAME = DT + 1e-4;

struct TradeScene : ::testing::Test {
  TradeScene() : backend({540, 960}) {
    engine::Log::SetEchoToStderr(false);
    std::string error;
    EXPECT_TRUE(
        test_support::StartGame(runner, test_support::GameRunOptions(dataFolder, DT), backend, &error))
        << error;
    game = test_support::FramesUntilLoaded(*runner, "Game", 600);
    scene = runner->engine().scenes().GetSceneByName("Game");
    Frames(2);
    if (game == nullptr) return;
    view = &game->Resolve<Game::View::TradeView>();
    trade = &game->Resolve<Game::Controllers::TradeController>();
    hub = &game->Resolve<Game::Controllers::SignalsController>();
    data = &game->Resolve<Game::Controllers::DataController>();
    hub->onTradeFinished.Add([this] { tradeFinishedAt = Now(); });
  }
  ~TradeScene() override {
    runner.reset();
    engine::Log::SetEchoToStderr(true);
  }
  void SetUp() override {
    ASSERT_NE(game, nullptr) << "the game scene did not load";
    ASSERT_NE(view->animator, nullptr);
    ASSERT_NE(view->moveObjectsAnimator, nullptr);
    ASSERT_EQ(view->smileHolders.size(), 3u);
    ASSERT_EQ(view->sleepImages.size(), 3u);
  }
  double Now() { return runner->engine().time().time(); }
  void Frames(int n) { test_support::Frames(*runner, n); }
  // Frames until `done` holds (at most `seconds`); the time it took.
  template <class Pred>
  double Until(Pred done, double seconds) {
    const double from = Now();
    for (int i = 0; i < static_cast<int>(seconds / DT) && !done(); ++i) runner->Frame();
    EXPECT_TRUE(done()) << "not within " << seconds << " s";
    return Now() - from;
  }
  std::string State() { return view->animator->GetCurrentAnimatorStateInfo(0).name; }
  void StartTrade() {
    data->GetCurrentLevelData();
    hub->InvokeSignal(SignalType::CreationFinished);
  }
  void Offer(int price) {
    view->slider->SetValue(static_cast<float>(price));
    view->offerButton->onClick.Invoke();
  }
  int Limit() { return Game::Trade::TradeLimit(trade->CurrentTradeData()); }
  float LinesAlpha() {
    float sum = 0.0f;
    for (engine::GameObject* line : view->moveObjectsAnimator->movingLines)
      sum += line->GetComponent<engine::ui::Image>()->alpha();
    return sum;
  }
  int FlyingCoins() {
    int n = 0;
    for (auto* coin : scene->FindAll<UI::Coins::UICoinView>())
      n += coin->gameObject().activeInHierarchy() ? 1 : 0;
    return n;
  }

  test_support::TempFolder dataFolder{"trade-scene"};
  engine::LogCapture log;
  platform::HeadlessBackend backend;
  std::unique_ptr<program::GameRunner> runner;
  engine::Scene* scene = nullptr;
  engine::di::Context* game = nullptr;
  Game::View::TradeView* view = nullptr;
  Game::Controllers::TradeController* trade = nullptr;
  Game::Controllers::SignalsController* hub = nullptr;
  Game::Controllers::DataController* data = nullptr;
  double tradeFinishedAt = -1.0;
};

TEST_F(TradeScene, ShowsStartsTheLinesSellsLeavesAndResetsTheFacesOnTime) {
  ASSERT_EQ(State(), "Hidden");
  EXPECT_FALSE(view->panel->activeSelf());
  StartTrade();
  ASSERT_GT(trade->CurrentTradeData().maxPrice, Limit()) << "the level's hat can be refused";
  EXPECT_NEAR(Until([&] { return State() == "Showing"; }, 3.0), 1.5, FRAME) << "trigger Start 1.5 s later";
  EXPECT_TRUE(view->panel->activeSelf());
  EXPECT_FALSE(view->isBarLinesMoving());
  EXPECT_NEAR(Until([&] { return view->moveObjectsAnimator->isNeedSpawn(); }, 2.0), 1.0, FRAME)
      << "the hint lines start 1 s after Start";
  EXPECT_TRUE(view->isBarLinesMoving());
  EXPECT_EQ(State(), "Shown");
  Frames(20);
  EXPECT_GT(LinesAlpha(), 0.0f) << "lines are on their way";

  // A refusal: face 2 turns sad; the first slider move stopped the lines for good.
  Offer(trade->CurrentTradeData().maxPrice);
  EXPECT_FALSE(view->moveObjectsAnimator->isNeedSpawn());
  EXPECT_EQ(LinesAlpha(), 0.0f);
  EXPECT_EQ(view->currentHappySmilesCount(), 2);
  Frames(120);
  EXPECT_NE(view->smileHolders[2]->sprite(), view->smileHolders[0]->sprite()) << "face 2 shows the sad face";
  EXPECT_EQ(LinesAlpha(), 0.0f) << "the lines stay stopped";

  // The sale: coins fly before the money is there, the panel leaves 1 s later.
  int coinsAtPayment = -1;
  data->onMoneyUpdate.Add([&](double) { coinsAtPayment = FlyingCoins(); });
  const double soldAt = Now();
  Offer(Limit());
  EXPECT_GT(coinsAtPayment, 0) << "the fly-out starts before the money is added";
  EXPECT_NEAR(Until([&] { return tradeFinishedAt >= 0.0; }, 2.0), 1.0, FRAME);
  EXPECT_NEAR(tradeFinishedAt - soldAt, 1.0, FRAME)
      << "TradeFinished with trigger Finish, 1 s after the sale";
  EXPECT_EQ(State(), "Hiding");
  EXPECT_TRUE(Until([&] { return State() == "Hidden"; }, 1.0) < 1.0);
  EXPECT_FALSE(view->panel->activeSelf()) << "the hidden panel cannot be touched";

  // 4 s after Finish the sad face is the happy one again and the lines' flag is cleared.
  Until([&] { return !view->isBarLinesMoving(); }, 5.0);
  EXPECT_NEAR(Now() - tradeFinishedAt, 4.0, FRAME);
  EXPECT_EQ(view->smileHolders[2]->sprite(), view->smileHolders[0]->sprite());
  for (const auto& e : log.Errors()) ADD_FAILURE() << e;
}

TEST_F(TradeScene, HappyFacesFallAsleepAfterTenSecondsOfFixedStepsAndWakeAtATouch) {
  ASSERT_FLOAT_EQ(runner->engine().time().fixedDeltaTime(), 0.02f) << "the project's fixed step";
  StartTrade();
  Until([&] { return State() == "Shown"; }, 3.0);
  Offer(trade->CurrentTradeData().maxPrice);  // face 2 is sad and stays awake
  ASSERT_EQ(view->currentHappySmilesCount(), 2);
  // 0.02 s added each frame of 1/60 s: asleep after 501 frames, about 8.35 s, not 10 s.
  const double asleep = Until([&] { return !view->isStartSleeping(); }, 12.0);
  EXPECT_NEAR(asleep, 501 * DT, 1.5 * FRAME);
  Frames(70);  // the 1 s fades are over
  for (int i = 0; i < 2; ++i) {
    EXPECT_NEAR(view->sleepImages[static_cast<std::size_t>(i)]->alpha(), 1.0f, 1e-3f) << i;
    EXPECT_NEAR(view->smileHolders[static_cast<std::size_t>(i)]->alpha(), 0.0f, 1e-3f) << i;
  }
  EXPECT_EQ(view->sleepImages[2]->alpha(), 0.0f) << "the sad face stays awake";
  EXPECT_EQ(view->smileHolders[2]->alpha(), 1.0f);

  view->slider->SetValue(view->slider->value() - 1.0f);  // the offer left it at the top
  EXPECT_TRUE(view->isStartSleeping());
  EXPECT_EQ(view->currentSleepTime(), 0.0f);
  EXPECT_EQ(view->smileHolders[0]->alpha(), 1.0f) << "awake at once";
  Frames(14);
  EXPECT_NEAR(view->sleepImages[0]->alpha(), 0.0f, 1e-3f) << "the sleep picture fades in 0.2 s";
  // The timer runs again from the touch.
  EXPECT_NEAR(Until([&] { return !view->isStartSleeping(); }, 12.0), (501 - 14) * DT, 1.5 * FRAME);
  for (const auto& e : log.Errors()) ADD_FAILURE() << e;
}

}  // namespace
