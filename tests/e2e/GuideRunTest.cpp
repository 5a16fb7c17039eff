// Whole-game runs of the first-hat guide: on a fresh data folder the pointer shows once for
// each step the player works by touch, on the first hat only, and goes as soon as the step
// moves; a profile that has sold its first hat never sees it again, while one whose first hat
// was left unfinished sees it again in the next run.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/ProgramRun.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TraceReader.h"

namespace fs = std::filesystem;
using nlohmann::json;
using namespace std::chrono_literals;

namespace {

constexpr std::chrono::minutes RUN_LIMIT{5};

test_support::ProgramResult Play(const fs::path& data, const fs::path& trace,
                                 std::vector<std::string> extra) {
  std::vector<std::string> args = {"--headless", "--no-gpu",    "--fixed-dt", "0.0166667",
                                   "--data-dir", data.string(), "--trace",    trace.string()};
  args.insert(args.end(), extra.begin(), extra.end());
  return test_support::RunProgram(MILLINER_PROGRAM, args, RUN_LIMIT);
}

// The time of each signal named `name`, in order.
std::vector<double> SignalTimes(const std::vector<json>& trace, const std::string& name) {
  std::vector<double> times;
  for (const json& line : test_support::LinesOfKind(trace, "signal"))
    if (line.value("name", "") == name) times.push_back(line["time"].get<double>());
  return times;
}

bool IsFirstHatSold(const fs::path& data) {
  std::ifstream in(data / "Saves" / "GuideData.sav");
  if (!in) return false;
  json record = json::parse(in, nullptr, false);
  return record.is_object() && record.value("IsFirstHatSold", false);
}

TEST(GuideRun, ThePointerGuidesTheFirstHatOnlyAndNeverAfterItIsSold) {
  test_support::TempFolder temp("guide-run");
  const fs::path data = temp.root() / "data";
  const fs::path first = temp.root() / "first.jsonl", second = temp.root() / "second.jsonl";

  test_support::ProgramResult run = Play(data, first, {"--autoplay", "2"});
  ASSERT_TRUE(run.exited && run.exitCode == 0) << run.Describe();
  std::vector<json> trace = test_support::ReadTrace(first);
  std::vector<double> sold = SignalTimes(trace, "TradeFinished");
  std::vector<double> stepEnds = SignalTimes(trace, "StepFinished");
  ASSERT_EQ(sold.size(), 2u);
  ASSERT_GE(stepEnds.size(), 14u);

  // Each touch step of the first hat: one show with its gesture, then its hide before the
  // step ends; none in the second hat.
  const std::map<std::string, std::string> gestures = {{"steaming", "hold"},
                                                       {"cutting", "hold"},
                                                       {"painting", "hold"},
                                                       {"forming", "hold"},
                                                       {"decoration", "carry"}};
  std::map<std::string, int> shows;
  std::map<std::string, double> shownAt;
  for (const json& line : test_support::LinesOfKind(trace, "guide")) {
    const std::string step = line.value("step", "");
    const double time = line["time"].get<double>();
    EXPECT_LT(time, sold[0]) << "a guide line after the first hat was sold: " << line;
    if (line["event"] == "show") {
      ++shows[step];
      shownAt[step] = time;
      ASSERT_TRUE(gestures.count(step)) << line;
      EXPECT_EQ(line["gesture"], gestures.at(step));
      for (const char* axis : {"x", "y", "toX", "toY"}) {
        EXPECT_GE(line[axis].get<double>(), 0.0) << "the pointer is on the screen: " << line;
        EXPECT_LE(line[axis].get<double>(), 960.0) << line;
      }
      if (step == "decoration") {
        EXPECT_NE(line["y"], line["toY"]) << "from the button to the spot";
      }
    } else {
      ASSERT_EQ(line["event"], "hide") << line;
      ASSERT_TRUE(shownAt.count(step)) << "hidden before it showed: " << line;
      EXPECT_GE(time, shownAt[step]);
      EXPECT_LE(time, stepEnds[6]) << "the first hat's pointer is gone by its last step";
    }
  }
  for (const auto& [step, gesture] : gestures) EXPECT_EQ(shows[step], 1) << step;
  EXPECT_TRUE(IsFirstHatSold(data)) << "the profile remembers the sold first hat";

  // The same profile again: its next hat is not its first.
  run = Play(data, second, {"--autoplay", "1"});
  ASSERT_TRUE(run.exited && run.exitCode == 0) << run.Describe();
  std::vector<json> again = test_support::ReadTrace(second);
  EXPECT_EQ(SignalTimes(again, "TradeFinished").size(), 1u);
  EXPECT_TRUE(test_support::LinesOfKind(again, "guide").empty()) << "never again once the first hat is sold";
}

TEST(GuideRun, AFirstHatLeftUnfinishedIsGuidedAgainInTheNextRun) {
  test_support::TempFolder temp("guide-unfinished");
  const fs::path data = temp.root() / "data";
  const fs::path first = temp.root() / "first.jsonl", second = temp.root() / "second.jsonl";

  // Ends during the first hat's steps: the bot has sold nothing (exit code 3).
  test_support::ProgramResult run = Play(data, first, {"--autoplay", "1", "--seconds", "16"});
  ASSERT_TRUE(run.exited && run.exitCode == 3) << run.Describe();
  std::vector<json> trace = test_support::ReadTrace(first);
  EXPECT_TRUE(SignalTimes(trace, "TradeFinished").empty());
  EXPECT_FALSE(test_support::LinesOfKind(trace, "guide").empty()) << "the first hat was being guided";
  EXPECT_FALSE(IsFirstHatSold(data));

  run = Play(data, second, {"--autoplay", "1"});
  ASSERT_TRUE(run.exited && run.exitCode == 0) << run.Describe();
  int shows = 0;
  for (const json& line : test_support::LinesOfKind(test_support::ReadTrace(second), "guide"))
    if (line["event"] == "show") ++shows;
  EXPECT_EQ(shows, 5) << "each touch step of the still first hat is guided";
  EXPECT_TRUE(IsFirstHatSold(data));
}

}  // namespace
