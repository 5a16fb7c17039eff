// The program given hostile options and values: a bad command line or input script is one
// line on stderr and exit code 2 before the game starts; extreme progress in a save plays on;
// a bot cut short says how far it got and exits with 3.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <limits>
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

// Every run here ends by itself well within this; one that does not is hung, and is killed.
constexpr std::chrono::minutes RUN_LIMIT{5};
constexpr int EXIT_USAGE = 2;
constexpr int EXIT_BOT_UNFINISHED = 3;

test_support::ProgramResult RunMilliner(const std::vector<std::string>& args) {
  return test_support::RunProgram(MILLINER_PROGRAM, args, RUN_LIMIT);
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    if (end > start) lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

struct BadCase {
  std::vector<std::string> args;
  std::vector<std::string> said;  // parts of the one line on stderr
};

// Each value used to pass (nan as a frame time froze the run inside its first frame), abort
// (a screen too large to make), print a 300-digit bound, or exit with a code of its own.
TEST(HostileOptions, EveryBadValueIsOneLineAndExitCodeTwo) {
  test_support::TempFolder ws("e2e-hostile-options");
  ws.Write("x.jsonl", "{\"frame\": 1, \"event\": \"down\", \"x\": \"abc\", \"y\": 2}\n");
  ws.Write("frame.jsonl", "{\"frame\": 0, \"event\": \"quit\"}\n{\"frame\": 1.5, \"event\": \"quit\"}\n");
  ws.Write("id.jsonl", "{\"frame\": 1, \"event\": \"move\", \"x\": 1, \"y\": 2, \"id\": \"a\"}\n");
  const std::string x = ws.Path("x.jsonl").string(), frame = ws.Path("frame.jsonl").string(),
                    id = ws.Path("id.jsonl").string();
  const BadCase cases[] = {
      {{"--fixed-dt", "nan"}, {"--fixed-dt: ", "finite", "'nan'"}},
      {{"--fixed-dt", "inf"}, {"--fixed-dt: ", "finite", "'inf'"}},
      {{"--fixed-dt", "-1"}, {"--fixed-dt: ", "at least 0.0001"}},
      {{"--fixed-dt", "2"}, {"--fixed-dt: ", "at most 1,"}},
      {{"--seconds", "nan"}, {"--seconds: ", "finite"}},
      {{"--seconds", "1e400"}, {"--seconds: ", "at most 31536000"}},
      {{"--frames", "1.5"}, {"--frames: ", "whole number"}},
      {{"--frames", "99999999999999999999999"}, {"--frames: ", "at most 2147483647"}},
      {{"--autoplay", "1e400"}, {"--autoplay: ", "whole number"}},
      {{"--now", "1e300"}, {"--now: ", "whole number"}},
      {{"--screenshot-at", "5,-1"}, {"--screenshot-at: ", "at least 0"}},
      {{"--size", "99999x99999", "--screenshot", ws.Path("s.png").string()}, {"--size: ", "1 to 8192"}},
      {{"--size", "0x960"}, {"--size: ", "'0x960'"}},
      {{"--no-such-option"}, {"--no-such-option"}},
      {{"--example", "no-such-example"}, {"--example: ", "no example called 'no-such-example'"}},
      {{"--input-script", x}, {"--input-script: ", x + ":1: ", "\"x\""}},
      {{"--input-script", frame}, {"--input-script: ", frame + ":2: ", "\"frame\""}},
      {{"--input-script", id}, {"--input-script: ", id + ":1: ", "\"id\""}},
  };
  for (const BadCase& c : cases) {
    SCOPED_TRACE(c.args.front() + " " + (c.args.size() > 1 ? c.args[1] : ""));
    std::vector<std::string> args = {"--headless", "--no-gpu",   "--frames",
                                     "5",          "--data-dir", ws.Path("data").string()};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const test_support::ProgramResult run = RunMilliner(args);
    ASSERT_TRUE(run.exited) << run.Describe();
    EXPECT_EQ(run.exitCode, EXIT_USAGE) << run.Describe();
    const std::vector<std::string> lines = Lines(run.err);
    ASSERT_EQ(lines.size(), 1u) << run.err;
    for (const std::string& part : c.said) EXPECT_TRUE(test_support::Contains(lines[0], part)) << lines[0];
    EXPECT_LT(lines[0].size(), 300u) << lines[0];
  }
  EXPECT_FALSE(fs::exists(ws.Path("data"))) << "no game ran";
}

TEST(HostileOptions, HelpListsTheExitCodes) {
  const test_support::ProgramResult run = RunMilliner({"--help"});
  ASSERT_TRUE(run.exited && run.exitCode == 0) << run.Describe();
  for (const char* code :
       {"0  the run ended", "1  the run failed", "2  bad usage", "3  the run ended before"})
    EXPECT_TRUE(test_support::Contains(run.out, code)) << run.out;
}

// The progress in the save file a run left.
struct SavedProgress {
  std::int64_t level;
  std::int64_t money;
};

SavedProgress Progress(const test_support::TempFolder& ws) {
  const json saved = json::parse(ws.Read("data/Saves/PlayerData.sav"));
  return {saved.at("Level").get<std::int64_t>(), saved.at("MoneyCount").get<std::int64_t>()};
}

// One customer played by the bot on a data folder whose progress was set by hand.
struct ProgressCase {
  const char* name;
  std::int64_t level, money;  // in the save before the run
  std::int64_t caption;       // the level the customer came for, counted from 1
  std::int64_t levelAfter;
  std::int64_t moneyAfterAtLeast;
  int errorLines;  // about the level
};

// A negative level once left the customer never coming; a level or money at the int limit
// overflowed in the payment and the caption. Now the customer is served and paid, and the
// coins and level stay within 32 bits.
TEST(HostileOptions, ProgressAtTheEndsOfTheIntRangePlaysOn) {
  constexpr std::int64_t MAX = std::numeric_limits<std::int32_t>::max();
  const ProgressCase cases[] = {
      {"NegativeLevel", -1, MAX - 5, 1, 1, MAX, 1},
      {"LastLevel", MAX, 0, MAX + 1, MAX, 1, 0},
  };
  for (const ProgressCase& c : cases) {
    SCOPED_TRACE(c.name);
    test_support::TempFolder ws("e2e-hostile-progress");
    ws.Write("data/Saves/PlayerData.sav",
             "{\n  \"$type\": \"Game.Data.PlayerData, Milliner\",\n  \"MoneyCount\": " +
                 std::to_string(c.money) + ",\n  \"Level\": " + std::to_string(c.level) + "\n}\n");
    const fs::path trace = ws.Path("t.jsonl");
    const test_support::ProgramResult run =
        RunMilliner({"--headless", "--no-gpu", "--autoplay", "1", "--fixed-dt", "0.0166667", "--data-dir",
                     ws.Path("data").string(), "--trace", trace.string()});
    ASSERT_TRUE(run.exited && run.exitCode == 0) << run.Describe();
    const std::vector<json> lines = test_support::ReadTrace(trace);
    EXPECT_EQ(test_support::TraceErrors(lines).size(), static_cast<std::size_t>(c.errorLines)) << run.err;
    for (const std::string& error : test_support::TraceErrors(lines))
      EXPECT_TRUE(test_support::Contains(error, "evel")) << error;
    EXPECT_TRUE(
        test_support::Contains(run.err, "autoplay: customer 1: level " + std::to_string(c.caption) + ","))
        << run.err;
    const SavedProgress after = Progress(ws);
    EXPECT_EQ(after.level, c.levelAfter);
    EXPECT_GE(after.money, c.moneyAfterAtLeast);
    EXPECT_LE(after.money, MAX);
  }
}

// A bot asked for two customers in a run that ends after 200 frames has played none: it says
// so and the run exits with 3, and what the player had is still saved at the end.
TEST(HostileOptions, BotCutShortSaysHowFarItGotAndExitsWithThree) {
  test_support::TempFolder ws("e2e-hostile-bot");
  const fs::path trace = ws.Path("t.jsonl");
  const test_support::ProgramResult run =
      RunMilliner({"--headless", "--no-gpu", "--autoplay", "2", "--fixed-dt", "0.0166667", "--frames", "200",
                   "--data-dir", ws.Path("data").string(), "--trace", trace.string()});
  ASSERT_TRUE(run.exited) << run.Describe();
  EXPECT_EQ(run.exitCode, EXIT_BOT_UNFINISHED) << run.Describe();
  EXPECT_EQ(test_support::TraceErrors(test_support::ReadTrace(trace), "autoplay: the run ended after 0 of 2"),
            std::vector<std::string>{"autoplay: the run ended after 0 of 2 customer(s)"});
  EXPECT_TRUE(fs::exists(ws.Path("data/Saves/PlayerData.sav"))) << "an application end all the same";
}

}  // namespace
