// Sessions: the 300-second rule measured from the session's start, the session events with the
// common parameters they carry, and the saved record that counts sessions across runs.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/UtcClock.h"
#include "engine/platform/NativeDataFolder.h"
#include "integration/analytics/AnalyticsData.h"
#include "integration/analytics/AnalyticsNames.h"
#include "integration/analytics/AnalyticsService.h"
#include "integration/analytics/CommonParametersProvider.h"
#include "integration/analytics/GameAnalytics.h"
#include "persistence/DataContainer.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace Integration::Scripts::Analytics;

// Fits a signed 32-bit integer, as the saved startSessionTime and the cast in the start-up test
// need. Milliseconds derived from it do not fit and stay 64-bit.
constexpr std::int64_t T0 = 1'800'000'000;  // Unix seconds

// One event as a network got it: name, session_id, secs_in_game, event_timestamp.
struct Sent {
  std::string event;
  std::int32_t sessionId = 0;
  std::int32_t secsInGame = 0;
  std::int64_t timestamp = 0;
  // Compares the four fields, so one equality check covers an event's name, session and both
  // times.
  bool operator==(const Sent&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Sent& s) {
  return out << s.event << " id " << s.sessionId << " secs " << s.secsInGame << " at " << s.timestamp;
}

// Reads the common parameters unchecked: a missing one would be a null dereference, and one of
// another type makes std::get throw. This works for events tracked with nullptr too, because the
// service supplies the map.
struct RecordingNetwork : IAnalyticsNetwork {
  std::vector<Sent> sent;
  int inits = 0;
  void Init() override { ++inits; }
  void Track(const std::string& eventName, EventParameters parameters) override {
    sent.push_back({eventName, std::get<std::int32_t>(*parameters->Find(Parameters::SessionId)),
                    std::get<std::int32_t>(*parameters->Find(Parameters::SecInGame)),
                    std::get<std::int64_t>(*parameters->Find(Parameters::EventTimestamp))});
  }
};

// A run of the game's analytics over a data folder that may hold a saved record.
struct AnalyticsRun {
  explicit AnalyticsRun(const test_support::TempFolder& temp, std::int64_t nowSeconds)
      : folder(temp.root().string()) {
    // The clock must be set before the record is created, since a fresh record takes its install
    // and session start times from it.
    clock.StartAt(engine::UtcClock::TimePoint(std::chrono::seconds(nowSeconds)));
    container.RegisterSaveable(std::make_unique<AnalyticsData>(clock));
  }
  AnalyticsData& data() { return container.GetData<AnalyticsData>(); }

  engine::NativeDataFolder folder;
  engine::UtcClock clock;
  VarnelCommon::SaveSystem::DataContainer container{folder};
  RecordingNetwork network;
  CommonParametersProvider common{container, clock};
  AnalyticsService service{{&network}, common};
  GameAnalytics analytics{service, container};
};

void WriteRecord(const test_support::TempFolder& temp, std::int32_t startSessionTime, std::int32_t sessionId,
                 std::int64_t endMillis) {
  // Writes the file the container loads, so it must exist before the AnalyticsRun is built. The
  // install time is one day before T0, which keeps it distinct from the session times.
  nlohmann::json record = {{"$type", "Integration.Scripts.Analytics.AnalyticsData, Milliner"},
                           {"installTime", std::int64_t{T0 - 86'400} * 1000},
                           {"startSessionTime", startSessionTime},
                           {"sessionId", sessionId},
                           {"endSessionTime", endMillis / 1000},
                           {"endSessionTimeMillis", endMillis}};
  temp.Write("Saves/AnalyticsData.sav", record.dump());
}

struct StartCase {
  const char* name;
  std::optional<std::int32_t> savedSessionId;  // none: a fresh install
  std::int64_t secondsSinceSessionStart;
  std::vector<Sent> expected;
};

TEST(GameAnalytics, StartUpSendsTheSessionEventsOnlyAfterMoreThan300Seconds) {
  // The 250 ms tell the two saved end fields apart: endSessionTime becomes T0 - 100 by integer
  // division, while the event must carry the full millisecond value.
  const std::int64_t end = (T0 - 100) * 1000 + 250;  // the saved end of the last session, ms
  // The limit is strict: 300 s sends nothing, 301 s changes the session. With id 4, the end event
  // carries the old id, 301 s and the saved end, then the start event carries id 5 and 0 s. With
  // id 0 there is no end event, only the start of session 1.
  const std::vector<StartCase> cases = {
      {"fresh install", std::nullopt, 0, {}},
      {"exactly 300 s", 4, 300, {}},
      {"301 s, fifth session",
       4,
       301,
       {{Events::SessionEnd, 4, 301, end}, {Events::SessionStart, 5, 0, (T0 + 301) * 1000}}},
      {"301 s, first session change", 0, 301, {{Events::SessionStart, 1, 0, (T0 + 301) * 1000}}},
  };
  for (const StartCase& c : cases) {
    SCOPED_TRACE(c.name);
    test_support::TempFolder temp("sessions");
    // The saved start is T0 in each case, and the age of the session comes from starting the clock
    // later.
    if (c.savedSessionId) WriteRecord(temp, static_cast<std::int32_t>(T0), *c.savedSessionId, end);
    AnalyticsRun run(temp, T0 + c.secondsSinceSessionStart);
    run.analytics.Init();
    // A session change moves the start to now, so the second call measures 0 s and sends nothing
    // more. At exactly 300 s both calls find the same age.
    run.analytics.StartSession();
    run.analytics.StartSession();  // a focus gain right after start-up changes nothing
    EXPECT_EQ(run.network.inits, 1);
    EXPECT_EQ(run.network.sent, c.expected);
  }
}

TEST(GameAnalytics, AFreshInstallCountsFromItsFirstStart) {
  test_support::TempFolder temp("fresh");
  AnalyticsRun run(temp, T0);
  EXPECT_EQ(run.data().InstallTime(), T0 * 1000);
  EXPECT_EQ(run.data()._startSessionTime, T0);
  EXPECT_EQ(run.data().SessionId(), 0);
  // Seconds in game are cut to 42, while the timestamp keeps the fraction as 42'750 ms.
  run.clock.Advance(42.75);
  run.service.Track("any", nullptr);
  EXPECT_EQ(run.network.sent, (std::vector<Sent>{{"any", 0, 42, T0 * 1000 + 42'750}}));
}

TEST(GameAnalytics, FocusChangesWithin300SecondsOfTheStartKeepTheSessionAndStampItsEnd) {
  test_support::TempFolder temp("focus");
  AnalyticsRun run(temp, T0);
  run.clock.Advance(60.5);
  run.analytics.EndSession();
  // 60.5 + 239.0 = 299.5 s since the start, just under the limit.
  run.clock.Advance(239.0);  // back at 299.5 s after the start
  run.analytics.StartSession();
  EXPECT_TRUE(run.network.sent.empty());
  // One EndSession fills both fields: whole seconds, with 60.5 cut to 60, and milliseconds with
  // the fraction kept.
  EXPECT_EQ(run.data()._endSessionTime, T0 + 60);
  EXPECT_EQ(run.data().EndSessionTime(), T0 * 1000 + 60'500);
}

TEST(GameAnalytics, TheRuleCountsFromTheSessionsStartNotItsEnd) {
  test_support::TempFolder temp("rule");
  AnalyticsRun run(temp, T0);
  run.clock.Advance(360.0);  // six minutes of play
  run.analytics.EndSession();
  // Only 1 s away, but 361 s after the start, so the session changes. Measured from the end it
  // would have continued.
  run.clock.Advance(1.0);
  run.analytics.StartSession();
  EXPECT_EQ(run.network.sent, (std::vector<Sent>{{Events::SessionStart, 1, 0, (T0 + 361) * 1000}}));

  // Session 1 began at T0 + 361, so it ends at T0 + 761 and the player returns at T0 + 763. The
  // end event's seconds are 763 - 361 = 402, which means it is sent before the start time is
  // moved.
  run.clock.Advance(400.0);
  run.analytics.EndSession();
  run.clock.Advance(2.0);
  run.analytics.StartSession();
  ASSERT_EQ(run.network.sent.size(), 3u);
  EXPECT_EQ(run.network.sent[1], (Sent{Events::SessionEnd, 1, 402, (T0 + 761) * 1000}))
      << "the old session's id and end; its seconds run from its start to now, the gap included";
  EXPECT_EQ(run.network.sent[2], (Sent{Events::SessionStart, 2, 0, (T0 + 763) * 1000}));
}

TEST(GameAnalytics, StartLevelSendsNothing) {
  test_support::TempFolder temp("level");
  AnalyticsRun run(temp, T0);
  // Well past 300 s, so a session check inside StartLevel would show up as an event or a new id.
  run.clock.Advance(1000.0);
  run.analytics.StartLevel();
  EXPECT_TRUE(run.network.sent.empty());
  EXPECT_EQ(run.data().SessionId(), 0);
}

TEST(GameAnalytics, TheSavedRecordKeepsItsFivePropertiesAcrossARestart) {
  test_support::TempFolder temp("restart");
  {
    AnalyticsRun run(temp, T0);
    // 301 s is just enough to begin session 1 at T0 + 301. Its end is stamped 20 s later, at T0 +
    // 321.
    run.clock.Advance(301.0);
    run.analytics.StartSession();
    run.clock.Advance(20.0);
    run.analytics.EndSession();
    ASSERT_TRUE(run.container.Save());
  }
  nlohmann::json saved = nlohmann::json::parse(temp.Read("Saves/AnalyticsData.sav"));
  // Compares the whole object, so a renamed, missing or additional property fails as well as a
  // wrong value.
  EXPECT_EQ(saved, (nlohmann::json{{"$type", "Integration.Scripts.Analytics.AnalyticsData, Milliner"},
                                   {"installTime", T0 * 1000},
                                   {"startSessionTime", T0 + 301},
                                   {"sessionId", 1},
                                   {"endSessionTime", T0 + 321},
                                   {"endSessionTimeMillis", (T0 + 321) * 1000}}));

  AnalyticsRun restarted(temp, T0 + 330);  // a restart soon after a crash continues the session
  restarted.analytics.StartSession();
  EXPECT_TRUE(restarted.network.sent.empty());
  EXPECT_EQ(restarted.data().SessionId(), 1);
  EXPECT_EQ(restarted.data().InstallTime(), T0 * 1000) << "saved values win over the defaults";
  // Counted from the saved session start: 330 - 301 = 29 s. A record created afresh at this start
  // would give 0.
  EXPECT_EQ(restarted.data().SecsInGame(), 29);
}

}  // namespace
