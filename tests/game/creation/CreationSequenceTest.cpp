// Two whole customers through the real game scene, with a level whose later steps are
// finished by the test as soon as they can be and whose trade is settled through the trade
// panel: the times between the sequence's signals are what is checked, from the trace the
// run writes.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/base/SignalsController.h"
#include "engine/contexts/Contexts.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/di/Context.h"
#include "game/creation/controllers/HatCreationController.h"
#include "game/creation/controllers/LevelController.h"
#include "game/creation/steps/BurningHatStepView.h"
#include "game/creation/steps/CuttingHatStepView.h"
#include "game/creation/steps/DecorationHatStepView.h"
#include "game/creation/steps/FormingHatStepView.h"
#include "game/creation/steps/PaintingHatStepView.h"
#include "game/creation/steps/SteamingHatStepView.h"
#include "game/trade/TradeController.h"
#include "game/trade/TradeRules.h"
#include "game/trade/TradeView.h"
#include "platform/headless/HeadlessBackend.h"
#include "program/GameRunner.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TraceReader.h"

namespace {

// Runs the game headless at a fixed step of 1/60 s, then judges the run from its trace file.
// During the run, hub signals tell the loop which step to finish and when to make the offer; the
// loop acts on them between frames and stops once two customers have left. Afterwards the signals
// are walked in order with a cursor, which checks both their sequence and the gaps between them.
// The game scene must be loaded before its context is resolved, and the run finished before the
// trace is read.
constexpr float kDt = 1.0f / 60.0f;

struct Signal {
  std::string name;
  double time = 0.0;
  nlohmann::json value;
};

std::vector<Signal> ReadSignals(const std::string& path) {
  std::vector<Signal> out;
  for (const nlohmann::json& j : test_support::LinesOfKind(test_support::ReadTrace(path), "signal")) {
    out.push_back(
        {j["name"].get<std::string>(), j["time"].get<double>(), j.value("value", nlohmann::json())});
  }
  return out;
}

class CreationSequence : public ::testing::Test {
 protected:
  void SetUp() override {
    options.assetRoot = MILLINER_SOURCE_DIR "/tests/game/creation/assets";
    options.fallbackAssetRoots.insert(options.fallbackAssetRoots.begin(), MILLINER_SOURCE_DIR "/assets");
    options.dataDir = folder + "/data";
    options.fixedDt = kDt;
    options.tracePath = folder + "/trace.jsonl";
    options.firstScene = "Game";
  }

  engine::di::Context& GameContext() {
    engine::Scene* scene = runner->engine().scenes().GetSceneByName("Game");
    return *runner->contexts().ForScene(*scene);
  }

  test_support::TempFolder temp{"sequence"};  // first: the run writes there until it goes
  std::string folder = temp.root().string();
  program::RunOptions options;
  platform::HeadlessBackend backend{glm::ivec2(540, 960)};
  // Declared last so that it is destroyed first, while the backend it was given and the temp
  // folder still exist.
  std::unique_ptr<program::GameRunner> runner;
};

TEST_F(CreationSequence, TwoCustomersKeepTheSequencesTimes) {
  runner = std::make_unique<program::GameRunner>(options, backend);
  std::string error;
  ASSERT_TRUE(runner->Start(&error)) << error;
  for (int i = 0; i < 3; ++i) runner->Frame();
  engine::di::Context& game = GameContext();
  auto& hub = game.Resolve<Game::Controllers::SignalsController>();
  auto& creation = game.Resolve<Game::Controllers::HatCreationController>();

  // The later steps' views report their end every frame while their step runs; a view
  // whose controller is not listening yet (forming turns the hat first) is simply early.
  std::vector<std::function<void()>> finishers = {
      [&] { game.Resolve<Game::View::SteamingHatStepView>().onSteamFinished.Invoke(); },
      [&] { game.Resolve<Game::View::CuttingHatStepView>().onCuttingFinished.Invoke(); },
      [&] { game.Resolve<Game::View::PaintingHatStepView>().onPaintEnds.Invoke(); },
      [&] { game.Resolve<Game::View::FormingHatStepView>().onStepFinished.Invoke(); },
      [&] { game.Resolve<Game::View::BurningHatStepView>().onBurnFinished.Invoke(); },
      [&] { game.Resolve<Game::View::DecorationHatStepView>().onStepFinished.Invoke(); }};
  int running = -1;  // index of the later step that runs, -1 for none
  hub.onStepSwitchFinished.Add([&] {
    // Indices 1 to 6 map to finishers 0 to 5, so currentIndex 3 runs finisher 2, painting. Step 0
    // has no finisher and gets no help from the test.
    if (creation.currentIndex >= 1 && creation.currentIndex <= 6) running = creation.currentIndex - 1;
  });
  // Stops the finisher calls until the next switch is over, so nothing is reported between two
  // steps.
  hub.onFinishStep.Add([&] { running = -1; });
  // 2 s after CreationFinished the panel is up (it shows after 1.5 s): the test moves the
  // slider to the customer's limit and presses Offer.
  auto& tradeView = game.Resolve<Game::View::TradeView>();
  auto& tradeController = game.Resolve<Game::Controllers::TradeController>();
  ASSERT_NE(tradeView.slider, nullptr);
  ASSERT_NE(tradeView.offerButton, nullptr);
  ASSERT_NE(tradeView.panel, nullptr);
  EXPECT_FALSE(tradeView.panel->activeSelf()) << "the trade panel is hidden until a trade starts";
  double money = 0.0;
  game.Resolve<Game::Controllers::DataController>().onMoneyUpdate.Add([&](double m) { money = m; });
  std::vector<double> paid;
  double tradeAt = -1.0;
  // Game time at which to make the offer; -1 means none is due. The loop resets it before
  // offering, so each trade gets one offer.
  hub.onFinishCreation.Add([&] { tradeAt = runner->engine().time().time() + 2.0; });
  int leaves = 0;
  hub.onCharacterLeaved.Add([&] { ++leaves; });

  game.Resolve<Game::Controllers::LevelController>().StartLevel();
  // At most 7200 frames, 120 s of game time: a sequence that gets stuck fails the count of leaves
  // below instead of looping forever.
  for (int frame = 0; frame < 60 * 120 && leaves < 2; ++frame) {
    if (running >= 0) finishers[static_cast<std::size_t>(running)]();
    if (tradeAt >= 0.0 && runner->engine().time().time() >= tradeAt) {
      tradeAt = -1.0;
      EXPECT_TRUE(tradeView.panel->activeInHierarchy()) << "the panel is shown for the offer";
      const int limit = Game::Trade::TradeLimit(tradeController.CurrentTradeData());
      EXPECT_EQ(tradeView.slider->value(), static_cast<float>(tradeController.CurrentTradeData().minPrice));
      tradeView.slider->SetValue(static_cast<float>(limit));
      EXPECT_EQ(tradeView.currentPrice->text(), std::to_string(limit));
      const double before = money;
      tradeView.offerButton->onClick.Invoke();
      // Read straight after the click, so the payment has to arrive through onMoneyUpdate within
      // the Invoke call, not in a later frame.
      paid.push_back(money - before);
      EXPECT_EQ(money - before, limit) << "an offer at the limit is accepted and paid";
      EXPECT_FALSE(tradeController.IsTradeRunning());
    }
    ASSERT_TRUE(runner->Frame());
  }
  ASSERT_EQ(leaves, 2) << "two customers came and went";
  EXPECT_EQ(paid.size(), 2u) << "one offer per customer";
  runner->Finish();

  std::vector<Signal> signals = ReadSignals(options.tracePath);
  // Skips to the next signal of that name and leaves the cursor just past it. Since the search
  // never goes back, a signal that came too early is not found and the throw fails the test.
  auto next = [&](std::size_t& at, const std::string& name) -> const Signal& {
    while (at < signals.size() && signals[at].name != name) ++at;
    if (at >= signals.size()) throw std::runtime_error("no " + name + " after the previous signal");
    return signals[at++];
  };
  // Signals fall on frames, so a wait may end up to one frame off its nominal length; the 1e-6
  // absorbs rounding.
  const double frame = kDt + 1e-6;
  // Counted over the whole trace because the walk below would skip a surplus TradeFinished
  // unnoticed.
  EXPECT_EQ(std::count_if(signals.begin(), signals.end(),
                          [](const Signal& s) { return s.name == "TradeFinished"; }),
            2)
      << "one TradeFinished per customer";
  std::size_t at = 0;
  double creationFinishedAt = 0.0;
  for (int customer = 0; customer < 2; ++customer) {
    SCOPED_TRACE("customer " + std::to_string(customer));
    const Signal& coming = next(at, "CharacterComing");
    const Signal& loaded = next(at, "LevelDataLoaded");
    EXPECT_EQ(loaded.value, customer) << "the level of the customer";
    EXPECT_EQ(loaded.time, coming.time);
    const Signal& started = next(at, "CreationStarted");
    EXPECT_NEAR(started.time - coming.time, 6.0, frame);
    for (int step = 0; step < 7; ++step) {
      SCOPED_TRACE("step " + std::to_string(step));
      const Signal& finished = next(at, "StepFinished");
      const Signal& switched = next(at, "StepSwitchFinished");
      EXPECT_NEAR(switched.time - finished.time, 0.6, frame);
      if (step == 6) {
        const Signal& creationFinished = next(at, "CreationFinished");
        // Measured from the last StepFinished, not from the switch: the 0.6 s switch lies inside
        // these 3 s.
        EXPECT_NEAR(creationFinished.time - finished.time, 3.0, frame);
        creationFinishedAt = creationFinished.time;
      }
    }
    const Signal& trade = next(at, "TradeFinished");
    // Two waits add up here, the test's own 2 s before it offers and the controller's delay after
    // that, so the tolerance is two frames.
    EXPECT_NEAR(trade.time - creationFinishedAt, 2.0 + Game::Controllers::TradeController::FINISH_DELAY,
                2 * frame)
        << "TradeFinished follows the accepted offer once the panel leaves";
    const Signal& leaved = next(at, "CharacterLeaved");
    EXPECT_NEAR(leaved.time - trade.time, 9.0, frame);
    if (customer == 0) {
      const Signal& again = next(at, "CharacterComing");
      EXPECT_EQ(again.time, leaved.time) << "the next customer comes at once";
      // Hands the CharacterComing just read back to the walk: if it was signal 40, the cursor
      // stands at 41 and returns to 40, where the second customer's pass starts by looking for it.
      at -= 1;
    }
  }
}

}  // namespace
