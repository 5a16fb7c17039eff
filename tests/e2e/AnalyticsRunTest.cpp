// Analytics sessions across headless runs of the game on one data folder, each started at a
// chosen UTC time: what the trace shows, what the analytics SDK stand-ins recorded, and that
// no key of an outside service is written anywhere.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "integration/BuildSettings.h"
#include "tests/support/ErrorLines.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TraceReader.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr std::chrono::minutes RUN_LIMIT{5};
// Saved session times are compared in these seconds, while installTime and event_timestamp are in
// milliseconds. T * 1000 is 1'800'000'000'000, which needs the 64-bit type.
constexpr std::int64_t T = 1'800'000'000;  // Unix seconds of the first start

// The base class is constructed before the members, so Path("data") can already be used in the
// initializer of data. Runs that share one Workspace share its saves, which is how a session
// carries over from one run to the next.
struct Workspace : test_support::TempFolder {
  Workspace() : TempFolder("e2e-analytics") {}
  fs::path data = Path("data");
};

// A headless run of 120 frames started at `now`, with an optional input script.
test_support::ProgramResult RunAt(Workspace& ws, std::int64_t now, const std::string& trace,
                                  const std::string& script = {}) {
  // 120 frames of 0.0166667 s make about two seconds of game time, so a run started at T + 701
  // ends at T + 703. The trace goes beside the data folder, not into it.
  std::vector<std::string> args = {
      "--headless", "--no-gpu",          "--fixed-dt", "0.0166667",      "--frames", "120",
      "--now",      std::to_string(now), "--data-dir", ws.data.string(), "--trace",  ws.Path(trace).string()};
  if (!script.empty()) {
    // The script is named after the trace, as in "second.jsonl.input", so runs with different
    // trace names don't overwrite each other's scripts.
    ws.Write(trace + ".input", script);
    args.insert(args.end(), {"--input-script", ws.Path(trace + ".input").string()});
  }
  // The exit code is left to the caller, because ASSERT_* can only be used in functions that
  // return void.
  return test_support::RunProgram(MILLINER_PROGRAM, args, RUN_LIMIT);
}

// "<network> <event> <session_id>" of every analytics line of a trace, in order.
std::vector<std::string> SessionLines(const std::vector<json>& trace) {
  std::vector<std::string> lines;
  for (const json& line : test_support::LinesOfKind(trace, "analytics"))
    lines.push_back(line["network"].get<std::string>() + " " + line["event"].get<std::string>() + " " +
                    std::to_string(line["params"]["session_id"].get<int>()));
  return lines;
}

// The events one stand-in recorded: "<name> <session_id>".
std::vector<std::string> RecordedEvents(const Workspace& ws, const std::string& file) {
  std::vector<std::string> events;
  // A file that can't be opened gives an empty list, just like a file without events. A test that
  // needs to tell the two apart must check that the file exists.
  std::ifstream in(ws.data / "Analytics" / file);
  for (std::string text; std::getline(in, text);) {
    json line = json::parse(text);
    if (line.contains("name"))
      events.push_back(line["name"].get<std::string>() + " " +
                       std::to_string(line["parameters"]["session_id"].get<int>()));
  }
  return events;
}

// Reads the file anew on each call, so the result reflects the latest run; a json kept from an
// earlier call does not change.
json SavedRecord(const Workspace& ws) {
  return json::parse(ws.Read("data/Saves/AnalyticsData.sav"));
}

// The result refers into the trace, so the caller must keep that vector alive. Without a match the
// test is marked as failed and a null json comes back; indexing that with a key throws, which ends
// the test.
const json& FirstOf(const std::vector<json>& trace, const std::string& network, const std::string& event) {
  for (const json& line : trace)
    if (line["kind"] == "analytics" && line["network"] == network && line["event"] == event) return line;
  // Static, so that the returned reference stays valid after the function ends.
  static const json none;
  ADD_FAILURE() << "no " << network << " " << event;
  return none;
}

// The three runs at T, T + 301 and T + 701 build on each other's saved record, so their order
// matters, and a failed exit code stops the test before later expectations are checked against a
// broken state.
TEST(AnalyticsRun, SessionsFollowTheClockAcrossRunsAndKeysAreWrittenNowhere) {
  Workspace ws;
  std::vector<test_support::ProgramResult> runs;

  // A fresh install: the session starts with the first start, and nothing is sent.
  runs.push_back(RunAt(ws, T, "fresh.jsonl"));
  ASSERT_EQ(runs.back().exitCode, 0) << runs.back().Describe();
  EXPECT_TRUE(SessionLines(test_support::ReadTrace(ws.Path("fresh.jsonl"))).empty());
  EXPECT_EQ(SavedRecord(ws)["sessionId"], 0);
  EXPECT_EQ(SavedRecord(ws)["startSessionTime"], T);
  EXPECT_EQ(SavedRecord(ws)["installTime"], T * 1000);

  // 301 s after the session's start: the first session change. Focus is lost at frame 60 and
  // not regained, so the session ends there.
  runs.push_back(
      RunAt(ws, T + 301, "second.jsonl", "{\"frame\": 60, \"event\": \"focus\", \"value\": false}\n"));
  ASSERT_EQ(runs.back().exitCode, 0) << runs.back().Describe();
  std::vector<json> second = test_support::ReadTrace(ws.Path("second.jsonl"));
  EXPECT_EQ(SessionLines(second),
            (std::vector<std::string>{"AppMetrica session_start 1", "Facebook session_start 1",
                                      "Firebase session_start 1"}))
      << "the analytics SDK's event is replayed once its check has answered";
  const json& start = FirstOf(second, "AppMetrica", "session_start");
  // The whole object is compared, so an additional parameter would fail as well as a wrong value.
  EXPECT_EQ(start["params"],
            (json{{"event_timestamp", (T + 301) * 1000}, {"session_id", 1}, {"secs_in_game", 0}}));
  EXPECT_GE(FirstOf(second, "Firebase", "session_start")["time"].get<double>(), 0.5);
  json record = SavedRecord(ws);
  EXPECT_EQ(record["sessionId"], 1);
  EXPECT_EQ(record["startSessionTime"], T + 301);
  // Frame 60 at 0.0166667 s per frame is one second after the start at T + 301.
  EXPECT_EQ(record["endSessionTime"], T + 302) << "the focus loss, one second into the run";
  // Kept from the save because the exact millisecond is only known within the tolerance below,
  // about three frames, yet the next run's session_end must repeat it exactly.
  const std::int64_t endMillis = record["endSessionTimeMillis"].get<std::int64_t>();
  EXPECT_NEAR(static_cast<double>(endMillis), (T + 302) * 1000.0, 50.0);

  // 400 s later: the old session ends (with its saved end time), the next one starts.
  runs.push_back(RunAt(ws, T + 701, "third.jsonl"));
  ASSERT_EQ(runs.back().exitCode, 0) << runs.back().Describe();
  std::vector<json> third = test_support::ReadTrace(ws.Path("third.jsonl"));
  EXPECT_EQ(SessionLines(third),
            (std::vector<std::string>{"AppMetrica session_end 1", "AppMetrica session_start 2",
                                      "Facebook session_end 1", "Facebook session_start 2",
                                      "Firebase session_end 1", "Firebase session_start 2"}));
  // The 400 seconds run from the old session's start at T + 301 to the new start at T + 701;
  // counting to the saved end at T + 302 would give 1.
  EXPECT_EQ(FirstOf(third, "Facebook", "session_end")["params"],
            (json{{"event_timestamp", endMillis}, {"session_id", 1}, {"secs_in_game", 400}}));
  record = SavedRecord(ws);
  EXPECT_EQ(record["sessionId"], 2);
  EXPECT_EQ(record["endSessionTime"], T + 703) << "a run that ends with focus ends its session then";

  // The stand-ins' records add up over the runs.
  const std::vector<std::string> sent = {"session_start 1", "session_end 1", "session_start 2"};
  // There is no "session_end 2": the third run saved its end time but sent no event for it, just
  // as session 1 was only reported as ended by the run after it.
  EXPECT_EQ(RecordedEvents(ws, "AppMetrica.jsonl"), sent);
  EXPECT_EQ(RecordedEvents(ws, "Facebook.jsonl"), sent);
  EXPECT_EQ(RecordedEvents(ws, "Firebase.jsonl"), sent);
  EXPECT_TRUE(RecordedEvents(ws, "AppsFlyer.jsonl").empty()) << "attribution gets no events";
  // Needed because the empty list above would also result from a missing file.
  EXPECT_TRUE(fs::exists(ws.data / "Analytics" / "AppsFlyer.jsonl"));
  for (const char* trace : {"fresh.jsonl", "second.jsonl", "third.jsonl"})
    EXPECT_TRUE(test_support::TraceErrors(test_support::ReadTrace(ws.Path(trace))).empty()) << trace;

  // No key in any output, trace or file of the data folder.
  const std::vector<std::string> keys = {Integration::BuildSettings::AD_IOS_APP_KEY,
                                         Integration::BuildSettings::AD_ANDROID_APP_KEY,
                                         Integration::BuildSettings::ATTRIBUTION_DEVELOPER_KEY};
  std::vector<std::pair<std::string, std::string>> texts;
  for (const auto& run : runs) {
    texts.emplace_back("stdout", run.out);
    texts.emplace_back("stderr", run.err);
  }
  int files = 0;
  // The walk starts at the workspace root rather than the data folder, so it also covers the
  // traces and the input script.
  for (const auto& entry : fs::recursive_directory_iterator(ws.root())) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    texts.emplace_back(entry.path().string(), std::string(std::istreambuf_iterator<char>(in), {}));
    ++files;
  }
  // Guards the search below, which would pass without proving much if the walk had found few
  // files.
  EXPECT_GE(files, 10) << "three traces, the saves and the four records at least";
  for (const auto& [where, text] : texts)
    for (const std::string& key : keys) EXPECT_EQ(text.find(key), std::string::npos) << "a key in " << where;
}

TEST(AnalyticsRun, UnavailableDependenciesAreOneErrorLineAndTheAnalyticsSdkGetsNothing) {
  Workspace ws;
  ws.Write("data/AnalyticsSdk.json", R"({"dependencyStatus": "UnavailableDisabled"})");
  // A session start 1000 seconds in the past makes this first run change session and send events.
  // On an empty folder nothing would be sent to any network, and Firebase's silence would show
  // nothing. The record has no sessionId, and the new session is numbered 1.
  ws.Write(
      "data/Saves/AnalyticsData.sav",
      json{{"$type", "Integration.Scripts.Analytics.AnalyticsData, Milliner"}, {"startSessionTime", T - 1000}}
          .dump());
  auto run = RunAt(ws, T, "t.jsonl");
  ASSERT_EQ(run.exitCode, 0) << run.Describe();
  std::vector<json> trace = test_support::ReadTrace(ws.Path("t.jsonl"));
  EXPECT_EQ(test_support::TraceErrors(trace),
            (std::vector<std::string>{"Could not resolve all Firebase dependencies: UnavailableDisabled"}));
  EXPECT_EQ(SessionLines(trace),
            (std::vector<std::string>{"AppMetrica session_start 1", "Facebook session_start 1"}));
  EXPECT_TRUE(RecordedEvents(ws, "Firebase.jsonl").empty());
}

}  // namespace
