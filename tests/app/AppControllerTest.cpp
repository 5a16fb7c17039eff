// Sessions and saving around the application's focus, on the controller itself and through a
// whole in-process run whose application end must still find the save container alive.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/AppController.h"
#include "app/base/MonoEventsBroadcaster.h"
#include "engine/contexts/Contexts.h"
#include "engine/core/Log.h"
#include "engine/platform/NativeDataFolder.h"
#include "game/creation/PlayerData.h"
#include "integration/analytics/AnalyticsData.h"
#include "integration/analytics/GameAnalytics.h"
#include "integration/analytics/IAnalyticsService.h"
#include "persistence/DataContainer.h"
#include "platform/headless/HeadlessBackend.h"
#include "program/GameRunner.h"
#include "tests/app/AppFixture.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;
using Integration::Scripts::Analytics::AnalyticsData;
using Integration::Scripts::Analytics::EventParameters;
using Integration::Scripts::Analytics::GameAnalytics;
using VarnelCommon::SaveSystem::DataContainer;

namespace {

// Records what the controller's analytics calls reach.
struct RecordingAnalytics : Integration::Scripts::Analytics::IAnalyticsService {
  void Init() override { calls.push_back("Init"); }
  void Track(const std::string& eventName, EventParameters) override { calls.push_back(eventName); }
  std::vector<std::string> calls;
};

nlohmann::json ReadJson(const fs::path& file) {
  std::ifstream in(file);
  return nlohmann::json::parse(in, nullptr, false);
}

struct ControllerRig : AppFixture {
  ControllerRig() : folder(saves.root().string()), container(folder) {
    engine.clock().StartAt(engine::UtcClock::TimePoint(std::chrono::seconds(1'800'000'000)));
    container.RegisterSaveable(std::make_unique<AnalyticsData>(engine.clock()));
    broadcaster = &Make("broadcaster").AddComponent<Core::MonoEventsBroadcaster>();
    controller = std::make_unique<Core::AppController>(*broadcaster, container, gameAnalytics);
  }
  AnalyticsData& record() { return container.GetData<AnalyticsData>(); }
  nlohmann::json saved() { return ReadJson(saves.Path("Saves/AnalyticsData.sav")); }
  void Focus(bool hasFocus) { Frames(1, 0.0f, {MakeEvent(engine::PlatformEvent::Kind::Focus, hasFocus)}); }

  test_support::TempFolder saves{"appcontroller"};
  engine::NativeDataFolder folder;
  DataContainer container;
  RecordingAnalytics analytics;
  GameAnalytics gameAnalytics{analytics, container};
  Core::MonoEventsBroadcaster* broadcaster = nullptr;
  std::unique_ptr<Core::AppController> controller;
};

TEST(AppController, FocusLossEndsTheSessionThenSavesAndFocusGainOnlyStartsASession) {
  ControllerRig rig;
  rig.controller->Initialize();
  EXPECT_EQ(rig.analytics.calls, std::vector<std::string>{"Init"})
      << "a fresh install is in its first session";

  // 400 s later the player switches away: the end is stamped, and it is what the file holds.
  rig.engine.clock().Advance(400.0);
  rig.Focus(false);
  const std::int32_t endSeconds = rig.record()._endSessionTime;
  EXPECT_EQ(endSeconds, 1'800'000'400);
  EXPECT_EQ(rig.saved()["endSessionTime"], endSeconds);
  EXPECT_EQ(rig.saved()["endSessionTimeMillis"], std::int64_t{endSeconds} * 1000);

  // Coming back starts the next session and saves nothing.
  rig.record()._sessionId = 41;  // a change that only a save would write
  rig.Focus(true);
  EXPECT_EQ(rig.analytics.calls, (std::vector<std::string>{"Init", "session_end", "session_start"}));
  EXPECT_EQ(rig.saved()["sessionId"], 0);

  // Application end with focus: the session ends there, then every record is written once more.
  rig.engine.clock().Advance(60.0);
  rig.controller->Dispose();
  EXPECT_EQ(rig.saved()["sessionId"], 42);
  EXPECT_EQ(rig.saved()["endSessionTime"], 1'800'000'460);
  rig.record()._sessionId = 7;
  rig.Focus(false);
  EXPECT_EQ(rig.saved()["sessionId"], 42) << "focus after the application end is not followed";
}

TEST(AppController, AnApplicationEndWithoutFocusKeepsTheEndOfTheFocusLoss) {
  ControllerRig rig;
  rig.controller->Initialize();
  rig.engine.clock().Advance(30.0);
  rig.Focus(false);
  rig.engine.clock().Advance(500.0);  // ended in the background
  rig.controller->Dispose();
  EXPECT_EQ(rig.saved()["endSessionTime"], 1'800'000'030);
}

// A whole run in this process: the last save happens at the application end, after the scenes'
// contexts are gone, with the player record still in the container.
struct WholeRun {
  WholeRun() : backend({540, 960}) {
    engine::Log::SetEchoToStderr(false);
    program::RunOptions options;
    options.assetRoot = MILLINER_SOURCE_DIR "/assets";
    options.dataDir = data.root().string();
    options.fixedDt = 1.0f / 60;
    runner = std::make_unique<program::GameRunner>(options, backend);
    std::string error;
    EXPECT_TRUE(runner->Start(&error)) << error;
  }
  ~WholeRun() {
    runner.reset();
    engine::Log::SetEchoToStderr(true);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) runner->Frame();
  }
  Game::Data::PlayerData& player() {
    return runner->contexts().project().Resolve<DataContainer>().GetData<Game::Data::PlayerData>();
  }
  nlohmann::json savedPlayer() { return ReadJson(data.Path("Saves/PlayerData.sav")); }

  test_support::TempFolder data{"appcontroller-run"};
  engine::LogCapture log;
  platform::HeadlessBackend backend;
  std::unique_ptr<program::GameRunner> runner;
};

TEST(AppController, AFocusLossAndTheApplicationEndWriteWhatThePlayerHas) {
  WholeRun run;
  run.Frames(130);  // the game and UI scenes are up
  run.player().MoneyCount = 120;
  engine::PlatformEvent lost;
  lost.kind = engine::PlatformEvent::Kind::Focus;
  lost.flag = false;
  run.backend.Push(lost);
  run.Frames(1);
  EXPECT_EQ(run.savedPlayer()["MoneyCount"], 120);

  run.player().MoneyCount = 250;
  run.player().Level = 4;
  EXPECT_EQ(run.runner->Finish(), 0);
  EXPECT_EQ(run.savedPlayer()["MoneyCount"], 250);
  EXPECT_EQ(run.savedPlayer()["Level"], 4);
  EXPECT_TRUE(run.log.Errors().empty()) << run.log.Errors().front();
}

}  // namespace
