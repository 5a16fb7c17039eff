// The bot with --autoplay-buttons: besides the customers it presses the game screen's victory
// and loose buttons and plays the windows behind them. Online the claim and the continue play
// a rewarded video; offline the claim pays the plain reward and the continue meets the no-ads
// window, which the bot closes before it restarts. Each run still sells every customer.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/ErrorLines.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TraceReader.h"

using nlohmann::json;

namespace {

constexpr std::chrono::seconds kLimit{300};

// The run's window and level lines and the rewarded videos' outcomes, in order, as
// "show VictoryWindowController", "level victory", "rewarded rewarded".
std::vector<std::string> Story(const std::vector<json>& trace) {
  std::vector<std::string> story;
  for (const json& j : trace) {
    if (j["kind"] == "window" && j["name"] != "MainScreenWindowController" &&
        j["name"] != "GameScreenWindowController")
      story.push_back(j["event"].get<std::string>() + " " + j["name"].get<std::string>());
    if (j["kind"] == "level") story.push_back("level " + j["event"].get<std::string>());
    if (j["kind"] == "ad" && j["event"] == "rewarded_result")
      story.push_back("rewarded " + j["outcome"].get<std::string>());
    if (j["kind"] == "signal" && j["name"] == "TradeFinished") story.push_back("sold");
  }
  return story;
}

struct ButtonsRun {
  const char* name;
  std::vector<std::string> extraArgs;
  std::vector<std::string> story;
};

TEST(AutoplayButtons, TheBotPlaysTheVictoryAndRestartWindowsAndStillSellsEveryCustomer) {
  // The game screen is back as soon as the victory window closes, so each creation plays
  // both of its button rounds: the victory button during one step, the loose button later.
  const ButtonsRun runs[] = {
      {"online",
       {},
       {// Customer 1: the victory button, claimed with a video that pays; then the loose button,
        // continued with a video.
        "show VictoryWindowController", "level victory", "rewarded rewarded", "hide VictoryWindowController",
        "show RestartWindowController", "rewarded rewarded", "level continue", "hide RestartWindowController",
        "sold",
        // Customer 2: the victory button, claimed by a tap beside the button, without a video;
        // then the loose button and Restart.
        "show VictoryWindowController", "level victory", "hide VictoryWindowController",
        "show RestartWindowController", "hide RestartWindowController", "level restart", "sold"}},
      {"offline",
       {"--offline"},
       {// No video can load: the claim pays the plain reward at once; continue finds no video
        // either: the no-ads window, closed by a tap, then restart.
        "show VictoryWindowController", "level victory", "rewarded not_available",
        "hide VictoryWindowController", "show RestartWindowController", "show NoAdsWindowController",
        "hide NoAdsWindowController", "hide RestartWindowController", "level restart", "sold",
        "show VictoryWindowController", "level victory", "hide VictoryWindowController",
        "show RestartWindowController", "hide RestartWindowController", "level restart", "sold"}},
  };
  for (const ButtonsRun& run : runs) {
    SCOPED_TRACE(run.name);
    test_support::TempFolder folder(std::string("buttons-") + run.name);
    std::vector<std::string> args = {"--headless",
                                     "--no-gpu",
                                     "--autoplay",
                                     "2",
                                     "--fixed-dt",
                                     "0.0166667",
                                     "--autoplay-buttons",
                                     "--trace",
                                     folder.Path("t.jsonl").string(),
                                     "--data-dir",
                                     folder.Path("data").string()};
    args.insert(args.end(), run.extraArgs.begin(), run.extraArgs.end());
    test_support::ProgramResult result = test_support::RunProgram(MILLINER_PROGRAM, args, kLimit);
    ASSERT_TRUE(result.exited && result.exitCode == 0) << result.Describe();
    const std::vector<json> trace = test_support::ReadTrace(folder.Path("t.jsonl"));
    EXPECT_EQ(test_support::TraceErrors(trace), std::vector<std::string>{});
    EXPECT_EQ(Story(trace), run.story);
  }
}

TEST(AutoplayButtons, NeedsTheBot) {
  test_support::TempFolder folder("buttons-alone");
  test_support::ProgramResult result = test_support::RunProgram(
      MILLINER_PROGRAM,
      {"--headless", "--no-gpu", "--autoplay-buttons", "--data-dir", folder.Path("data").string()}, kLimit);
  EXPECT_TRUE(result.exited && result.exitCode == 2) << result.Describe();
  EXPECT_TRUE(test_support::Contains(result.err, "--autoplay")) << result.err;
}

}  // namespace
