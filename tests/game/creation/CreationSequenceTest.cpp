// Two whole customers through the real game scene, with a level whose later steps are
// finished by the test as soon as they can be: the times between the sequence's signals
// are what is checked, from the trace the run writes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/LevelController.h"
#include "app/SignalsController.h"
#include "engine/contexts/Contexts.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/di/Context.h"
#include "game/creation/controllers/HatCreationController.h"
#include "game/creation/steps/BurningHatStepView.h"
#include "game/creation/steps/CuttingHatStepView.h"
#include "game/creation/steps/DecorationHatStepView.h"
#include "game/creation/steps/FormingHatStepView.h"
#include "game/creation/steps/PaintingHatStepView.h"
#include "game/creation/steps/SteamingHatStepView.h"
#include "platform/headless/HeadlessBackend.h"
#include "program/GameRunner.h"

namespace {

using Game::Controllers::SignalType;

constexpr float kDt = 1.0f / 60.0f;

struct Signal {
  std::string name;
  double time = 0.0;
  nlohmann::json value;
};

std::vector<Signal> ReadSignals(const std::string& path) {
  std::vector<Signal> out;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) {
    auto j = nlohmann::json::parse(line);
    if (j.value("kind", "") != "signal") continue;
    out.push_back(
        {j["name"].get<std::string>(), j["time"].get<double>(), j.value("value", nlohmann::json())});
  }
  return out;
}

class CreationSequence : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/milliner-sequence-XXXXXX";
    folder = mkdtemp(pattern);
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

  std::string folder;
  program::RunOptions options;
  platform::HeadlessBackend backend{glm::ivec2(1080, 1920)};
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
    if (creation.currentIndex >= 1 && creation.currentIndex <= 6) running = creation.currentIndex - 1;
  });
  hub.onFinishStep.Add([&] { running = -1; });
  double tradeAt = -1.0;
  hub.onFinishCreation.Add([&] { tradeAt = runner->engine().time().time() + 2.0; });
  int leaves = 0;
  hub.onCharacterLeaved.Add([&] { ++leaves; });

  game.Resolve<Game::Controllers::LevelController>().StartLevel();
  for (int frame = 0; frame < 60 * 120 && leaves < 2; ++frame) {
    if (running >= 0) finishers[static_cast<std::size_t>(running)]();
    if (tradeAt >= 0.0 && runner->engine().time().time() >= tradeAt) {
      tradeAt = -1.0;
      hub.InvokeSignal(SignalType::TradeFinished);
    }
    ASSERT_TRUE(runner->Frame());
  }
  ASSERT_EQ(leaves, 2) << "two customers came and went";
  runner->Finish();

  std::vector<Signal> signals = ReadSignals(options.tracePath);
  auto next = [&](std::size_t& at, const std::string& name) -> const Signal& {
    while (at < signals.size() && signals[at].name != name) ++at;
    if (at >= signals.size()) throw std::runtime_error("no " + name + " after the previous signal");
    return signals[at++];
  };
  const double frame = kDt + 1e-6;
  std::size_t at = 0;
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
        EXPECT_NEAR(creationFinished.time - finished.time, 3.0, frame);
      }
    }
    const Signal& trade = next(at, "TradeFinished");
    const Signal& leaved = next(at, "CharacterLeaved");
    EXPECT_NEAR(leaved.time - trade.time, 9.0, frame);
    if (customer == 0) {
      const Signal& again = next(at, "CharacterComing");
      EXPECT_EQ(again.time, leaved.time) << "the next customer comes at once";
      at -= 1;
    }
  }
}

}  // namespace
