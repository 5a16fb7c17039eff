// The quests example run as a person starts it: the bot completes a daily quest and an
// achievement stage, watches the banners and claims in both windows; the next runs on the
// same data folder keep the claims and the wallet, and a run past the refresh time draws a
// fresh set of daily quests.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/ErrorLines.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TraceReader.h"

namespace {

using nlohmann::json;
using namespace std::chrono_literals;

// Runs the program three times on one data folder and judges each run by the trace and the save
// files it leaves. The first run's saves are the baseline: the second run must leave them
// untouched, and the third is compared with them after the refresh. The later start times come
// from the saved RefreshTime, not from fixed numbers. All runs write the same trace path, so each
// trace is read before the next run starts.
constexpr std::chrono::minutes RUN_LIMIT{5};

// Takes the save's name without its extension. Empty text gives a null json, since json::parse
// would throw on it; malformed text still throws and fails the test.
json ReadSave(const test_support::TempFolder& folder, const std::string& name) {
  std::string text = folder.Read("D/Saves/" + name + ".sav");
  return text.empty() ? json() : json::parse(text);
}

std::vector<json> QuestLines(const std::vector<json>& trace, const std::string& event) {
  std::vector<json> lines;
  for (const json& line : test_support::LinesOfKind(trace, "quest"))
    if (line.value("event", "") == event) lines.push_back(line);
  return lines;
}

// Task ids and saved progress of a dictionary of quests.
std::set<std::string> Ids(const json& quests) {
  std::set<std::string> ids;
  // A "$type" entry can stand beside the ids, so it is skipped: four quests and the tag are five
  // keys but count as 4.
  for (const auto& [key, value] : quests.items())
    if (key != "$type") ids.insert(key);
  return ids;
}

TEST(QuestsExampleRun, TheBotClaimsInBothWindowsAndTheNextRunsKeepItAndRefreshOnTime) {
  test_support::TempFolder folder("quests-run");
  std::string data = folder.Path("D").string();
  std::string trace = folder.Path("t.jsonl").string();
  test_support::ProgramResult run = test_support::RunProgram(
      MILLINER_PROGRAM,
      {"--headless", "--example", "quests", "--autoplay", "1", "--data-dir", data, "--trace", trace},
      RUN_LIMIT);
  ASSERT_TRUE(run.exited && run.exitCode == 0) << run.Describe();
  std::vector<json> lines = test_support::ReadTrace(trace);
  // The text after << is evaluated only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(test_support::TraceErrors(lines).empty()) << test_support::TraceErrors(lines).front();

  ASSERT_EQ(QuestLines(lines, "refresh").size(), 1u) << "a fresh install draws its first set at once";
  std::set<std::string> bannerKinds, claimKinds, windows;
  for (const json& line : QuestLines(lines, "banner"))
    bannerKinds.insert(line["questType"].get<std::string>());
  for (const json& line : QuestLines(lines, "claim")) claimKinds.insert(line["questType"].get<std::string>());
  for (const json& line : QuestLines(lines, "window"))
    if (line["action"] == "show") windows.insert(line["name"].get<std::string>());
  EXPECT_EQ(bannerKinds, (std::set<std::string>{"achievement", "daily"}));
  EXPECT_TRUE(claimKinds.count("daily") == 1 && claimKinds.count("achievement") == 1);
  EXPECT_EQ(windows, (std::set<std::string>{"AchievementsWindow", "DailyQuestWindow"}));
  double paid = 0;
  for (const json& line : QuestLines(lines, "pay"))
    if (line["currency"] == "coins" && line["paid"] == true) paid += line["amount"].get<double>();
  // A wallet without coins reads as 0.0 below, so without this check a run that paid nothing would
  // pass the comparison.
  ASSERT_GT(paid, 0.0);
  EXPECT_EQ(ReadSave(folder, "UserInventory")["_inventoryItems"].value("coins", 0.0), paid);

  json daily = ReadSave(folder, "DailyQuestData");
  json achievements = ReadSave(folder, "AchievementsData")["Achievements"];
  std::int64_t refreshTime = daily["RefreshTime"].get<std::int64_t>();
  ASSERT_EQ(achievements["1"]["Stage"], 1) << achievements.dump();
  int claimed = 0;
  for (const auto& [id, quest] : daily["ActiveQuests"].items())
    if (id != "$type" && quest["GettingReward"] == true) ++claimed;
  EXPECT_GE(claimed, 1) << daily.dump();

  // A minute before the refresh: the same quests, claims and wallet come back.
  auto again = [&](std::int64_t now) {
    // Without --autoplay no bot plays on. 30 frames of 0.0166667 s make about half a second of
    // play, well inside the 60 second margin before the refresh.
    test_support::ProgramResult next = test_support::RunProgram(
        MILLINER_PROGRAM,
        {"--headless", "--no-gpu", "--example", "quests", "--frames", "30", "--fixed-dt", "0.0166667",
         "--data-dir", data, "--trace", trace, "--now", std::to_string(now)},
        RUN_LIMIT);
    // ASSERT macros need a function returning void; this lambda returns the lines, so it uses
    // EXPECT.
    EXPECT_TRUE(next.exited && next.exitCode == 0) << next.Describe();
    std::vector<json> nextLines = test_support::ReadTrace(trace);
    EXPECT_TRUE(test_support::TraceErrors(nextLines).empty());
    return nextLines;
  };
  // This run has to come before the later one, which replaces the saved set that is compared with
  // daily here.
  std::vector<json> before = again(refreshTime - 60);
  EXPECT_TRUE(QuestLines(before, "refresh").empty());
  EXPECT_EQ(ReadSave(folder, "DailyQuestData"), daily);
  EXPECT_EQ(ReadSave(folder, "AchievementsData")["Achievements"], achievements);
  EXPECT_EQ(ReadSave(folder, "UserInventory")["_inventoryItems"].value("coins", 0.0), paid);

  // Past the refresh time: a fresh set, the old one archived as it was.
  std::vector<json> after = again(refreshTime + 5);
  ASSERT_EQ(QuestLines(after, "refresh").size(), 1u);
  json refreshed = ReadSave(folder, "DailyQuestData");
  // The next refresh counts 86400 seconds, one day, from the time of this run and not from the
  // missed refresh: with RefreshTime 1000 the run is at 1005 and the new value is 87405.
  EXPECT_EQ(refreshed["RefreshTime"].get<std::int64_t>(), refreshTime + 5 + 86400);
  EXPECT_EQ(refreshed["ArchiveQuests"], daily["ActiveQuests"]);
  EXPECT_EQ(Ids(refreshed["ActiveQuests"]).size(), 4u);
  for (const auto& [id, quest] : refreshed["ActiveQuests"].items()) {
    if (id == "$type") continue;
    EXPECT_EQ(quest["Progress"], 0) << id;
    EXPECT_EQ(quest["GettingReward"], false) << id;
  }
  EXPECT_EQ(refreshed["GettingExtraReward"], false);
  EXPECT_EQ(ReadSave(folder, "UserInventory")["_inventoryItems"].value("coins", 0.0), paid)
      << "the claimed rewards stay in the wallet";
}

}  // namespace
