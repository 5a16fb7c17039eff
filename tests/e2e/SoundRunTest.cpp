// Whole-game runs of the sound: a bot's customer sounds every tool while it works the hat, the
// decorations, the confetti, the trade and the coins, over the music; the trade's refusals
// sound too; and the sound switch a player sets off in the debug panel (F1) silences the next
// run on the same data folder, kept in the preferences store, until the main screen's sound
// button turns it on again.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/ErrorLines.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TraceReader.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

std::vector<json> PlayGame(std::vector<std::string> args, const fs::path& data, const fs::path& trace) {
  args.insert(args.end(), {"--headless", "--fixed-dt", "0.0166667", "--data-dir", data.string(), "--trace",
                           trace.string()});
  test_support::ProgramResult run = test_support::RunProgram(MILLINER_PROGRAM, args, std::chrono::minutes(8));
  EXPECT_TRUE(run.exited && run.exitCode == 0) << run.Describe();
  return test_support::ReadTrace(trace);
}

std::map<std::string, int> SoundCounts(const std::vector<json>& trace) {
  std::map<std::string, int> counts;
  for (const json& line : test_support::LinesOfKind(trace, "sound")) ++counts[line.value("name", "")];
  return counts;
}

// The first frame of the trace's `kind` line whose `field` is `value`, or -1.
std::int64_t FirstFrame(const std::vector<json>& trace, const char* kind, const char* field,
                        const char* value) {
  for (const json& line : test_support::LinesOfKind(trace, kind))
    if (line.value(field, "") == value) return line["frame"].get<std::int64_t>();
  return -1;
}

TEST(SoundRun, ABotsCustomerSoundsEveryToolTheHatsMomentsAndTheTrade) {
  test_support::TempFolder temp("sound-run");
  const std::vector<json> trace = PlayGame({"--autoplay", "1"}, temp.Path("data"), temp.Path("t.jsonl"));
  const std::map<std::string, int> counts = SoundCounts(trace);
  for (const char* name :
       {"music", "steam_hiss", "scissors_snip", "brush_stroke", "iron", "burner", "decoration_drop",
        "confetti", "trade_accept", "coins_fly", "coins_count", "button_tap"})
    EXPECT_GE(counts.count(name) ? counts.at(name) : 0, 1) << name;
  EXPECT_EQ(counts.count("music") ? counts.at("music") : 0, 1) << "one loop for the whole run";
  for (const std::string& line : test_support::TraceErrors(trace)) ADD_FAILURE() << line;

  // Each tool is heard in its own step, in the steps' order; the burner after the iron.
  std::vector<std::int64_t> order;
  for (const char* tool : {"steam_hiss", "scissors_snip", "brush_stroke", "iron", "burner", "decoration_drop",
                           "confetti", "trade_accept"})
    order.push_back(FirstFrame(trace, "sound", "name", tool));
  EXPECT_TRUE(std::is_sorted(order.begin(), order.end())) << json(order);
}

TEST(SoundRun, RefusedOffersSound) {
  // The seeded bot offers above the limit now and then; over three customers it does.
  test_support::TempFolder temp("sound-refusals");
  const std::vector<json> trace =
      PlayGame({"--no-gpu", "--autoplay", "3"}, temp.Path("data"), temp.Path("t.jsonl"));
  const std::map<std::string, int> counts = SoundCounts(trace);
  EXPECT_GE(counts.count("trade_refuse") ? counts.at("trade_refuse") : 0, 1);
  EXPECT_EQ(counts.count("trade_accept") ? counts.at("trade_accept") : 0, 3);
}

TEST(SoundRun, TheSwitchSetOffInTheDebugPanelSilencesTheNextRun) {
  test_support::TempFolder temp("sound-switch");
  const fs::path data = temp.Path("data");
  // F1 opens the panel over the main screen; its sound button sits at (270, 600) on the
  // 540 × 960 screen.
  temp.Write("off.jsonl",
             "{\"frame\":100,\"event\":\"key_down\",\"key\":257}\n"
             "{\"frame\":101,\"event\":\"key_up\",\"key\":257}\n"
             "{\"frame\":110,\"event\":\"down\",\"x\":270,\"y\":600}\n"
             "{\"frame\":112,\"event\":\"up\",\"x\":270,\"y\":600}\n");
  const std::vector<json> first =
      PlayGame({"--no-gpu", "--frames", "150", "--input-script", temp.Path("off.jsonl").string()}, data,
               temp.Path("first.jsonl"));
  const std::vector<json> switched = test_support::LinesOfKind(first, "sound_switch");
  ASSERT_EQ(switched.size(), 1u);
  EXPECT_EQ(switched[0]["enabled"], false);
  const std::int64_t off = switched[0]["frame"].get<std::int64_t>();
  for (const json& line : test_support::LinesOfKind(first, "sound"))
    EXPECT_LE(line["frame"].get<std::int64_t>(), off) << "nothing starts once it is off: " << line;
  EXPECT_EQ(SoundCounts(first).count("music"), 1u) << "the first run had music until then";
  EXPECT_NE(temp.Read("data/Preferences.json").find("\"isSoundEnabledKey\": 0"), std::string::npos)
      << temp.Read("data/Preferences.json");

  // The next run on the same folder plays a whole customer without one sound.
  const std::vector<json> second = PlayGame({"--no-gpu", "--autoplay", "1"}, data, temp.Path("second.jsonl"));
  EXPECT_TRUE(test_support::LinesOfKind(second, "sound").empty());
  EXPECT_FALSE(test_support::LinesOfKind(second, "signal").empty()) << "the game did play";

  // The main screen's note button, bottom left, turns it on again: the music starts.
  temp.Write("on.jsonl",
             "{\"frame\":80,\"event\":\"down\",\"x\":57,\"y\":57}\n"
             "{\"frame\":82,\"event\":\"up\",\"x\":57,\"y\":57}\n");
  const std::vector<json> third =
      PlayGame({"--no-gpu", "--frames", "120", "--input-script", temp.Path("on.jsonl").string()}, data,
               temp.Path("third.jsonl"));
  const std::vector<json> on = test_support::LinesOfKind(third, "sound_switch");
  ASSERT_EQ(on.size(), 1u);
  EXPECT_EQ(on[0]["enabled"], true);
  EXPECT_EQ(FirstFrame(third, "sound", "name", "music"), on[0]["frame"].get<std::int64_t>());
  EXPECT_NE(temp.Read("data/Preferences.json").find("\"isSoundEnabledKey\": 1"), std::string::npos);
}

}  // namespace
