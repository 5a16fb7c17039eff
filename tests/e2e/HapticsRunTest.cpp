// Whole-game runs of the creation's haptics: a light impact when each tool first works on the
// hat and a success at the end of every step, and nothing at all once the player has switched
// vibration off (the switch is the preferences store's, kept in the data folder).
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/ProgramRun.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TraceReader.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

std::vector<json> PlayOneCustomer(const fs::path& data, const fs::path& trace) {
  test_support::ProgramResult run =
      test_support::RunProgram(MILLINER_PROGRAM,
                               {"--headless", "--no-gpu", "--fixed-dt", "0.0166667", "--autoplay", "1",
                                "--data-dir", data.string(), "--trace", trace.string()},
                               std::chrono::minutes(5));
  EXPECT_TRUE(run.exited && run.exitCode == 0) << run.Describe();
  return test_support::ReadTrace(trace);
}

TEST(HapticsRun, ToolsTapOnTheHatAndEveryStepEndsWithASuccess) {
  test_support::TempFolder temp("haptics-run");
  std::vector<json> trace = PlayOneCustomer(temp.root() / "data", temp.root() / "on.jsonl");
  std::set<std::int64_t> stepEnds;
  for (const json& line : test_support::LinesOfKind(trace, "signal"))
    if (line["name"] == "StepFinished") stepEnds.insert(line["frame"].get<std::int64_t>());
  ASSERT_EQ(stepEnds.size(), 7u);
  int impacts = 0, successes = 0;
  for (const json& line : test_support::LinesOfKind(trace, "haptic")) {
    if (line["type"] == "success") {
      ++successes;
      EXPECT_TRUE(stepEnds.count(line["frame"].get<std::int64_t>())) << "a success is a step's end: " << line;
    } else {
      EXPECT_EQ(line["type"], "light_impact") << line;
      ++impacts;
    }
  }
  EXPECT_EQ(successes, 7);
  // Steaming, cutting, painting and forming each start working at least once; the bot lifts
  // its finger now and then, which makes the next contact tap again.
  EXPECT_GE(impacts, 4);

  // Vibration switched off: the same hat plays no haptic.
  const fs::path off = temp.root() / "off";
  fs::create_directories(off);
  std::ofstream(off / "Preferences.json") << R"({"int": {"isVibrationEnabledKey": 0}})";
  EXPECT_TRUE(test_support::LinesOfKind(PlayOneCustomer(off, temp.root() / "off.jsonl"), "haptic").empty());
}

}  // namespace
