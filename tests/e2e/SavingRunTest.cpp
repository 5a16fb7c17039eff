// Whole-game runs of what the player keeps: the bot earns coins and levels, every way a run
// ends writes them, a focus loss writes them at that moment, the next run on the same data
// folder reads them back, and the save files stay whole when the game is killed at any moment.
#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/platform/NativeDataFolder.h"
#include "tests/support/ErrorLines.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TraceReader.h"

namespace fs = std::filesystem;
using nlohmann::json;
using namespace std::chrono_literals;

namespace {

// A run that has not ended by then is taken as hung: it is killed and its test fails.
constexpr std::chrono::minutes RUN_LIMIT{5};
constexpr int HAT_STEPS = 7;  // a hat is finished, and the level goes up, after its seventh step
// The name a file being written has until it is complete.
constexpr const char* TEMPORARY_SUFFIX = engine::NativeDataFolder::TEMPORARY_SUFFIX;

// The bot plays `customers` customers at a fixed frame time, so a run repeats to the frame.
std::vector<std::string> BotArgs(int customers, const fs::path& data) {
  return {"--headless", "--no-gpu",  "--autoplay", std::to_string(customers),
          "--fixed-dt", "0.0166667", "--data-dir", data.string()};
}

std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

test_support::ProgramResult RunToEnd(const std::vector<std::string>& args) {
  return test_support::RunProgram(MILLINER_PROGRAM, args, RUN_LIMIT);
}

// One customer sold, from the bot's line "autoplay: customer N: level L, paid P coins, at T s".
struct Sale {
  int customer = 0;
  int level = 0;  // as the level caption shows it: the level index plus one
  int paid = 0;
  std::int64_t frame = -1;  // when read from a trace
};

std::optional<Sale> ParseSale(const std::string& line) {
  const std::size_t at = line.find("autoplay: customer ");
  if (at == std::string::npos) return std::nullopt;
  Sale sale;
  double time = 0.0;
  if (std::sscanf(line.c_str() + at, "autoplay: customer %d: level %d, paid %d coins, at %lf s",
                  &sale.customer, &sale.level, &sale.paid, &time) != 4)
    return std::nullopt;
  return sale;
}

// The sales a run reported on stdout and stderr, by customer.
std::vector<Sale> SalesIn(const test_support::ProgramResult& run) {
  std::vector<Sale> sales;
  std::istringstream in(run.out + "\n" + run.err);
  for (std::string line; std::getline(in, line);)
    if (auto sale = ParseSale(line)) sales.push_back(*sale);
  std::sort(sales.begin(), sales.end(), [](const Sale& a, const Sale& b) { return a.customer < b.customer; });
  return sales;
}

// The sales in a trace before `frame` (every one when it is -1), with their frames.
std::vector<Sale> SalesIn(const std::vector<json>& trace, std::int64_t beforeFrame = -1) {
  std::vector<Sale> sales;
  for (const json& j : test_support::LinesOfKind(trace, "log")) {
    auto sale = ParseSale(j.value("text", ""));
    if (!sale) continue;
    sale->frame = j["frame"].get<std::int64_t>();
    if (beforeFrame < 0 || sale->frame < beforeFrame) sales.push_back(*sale);
  }
  return sales;
}

int Paid(const std::vector<Sale>& sales) {
  int paid = 0;
  for (const Sale& s : sales) paid += s.paid;
  return paid;
}

int SignalsBefore(const std::vector<json>& trace, const std::string& name, std::int64_t frame) {
  int count = 0;
  for (const json& j : test_support::LinesOfKind(trace, "signal"))
    count += j.value("name", "") == name && j["frame"].get<std::int64_t>() < frame ? 1 : 0;
  return count;
}

std::int64_t LastFrame(const std::vector<json>& trace) {
  return trace.empty() ? -1 : trace.back()["frame"].get<std::int64_t>();
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The saved progress of the hat game: PlayerData.sav's "Level" (the next level's index) and
// "MoneyCount".
struct Progress {
  int level = 0;
  int money = 0;
};

std::ostream& operator<<(std::ostream& out, const Progress& p) {
  return out << "level " << p.level << ", " << p.money << " coins";
}

// The progress in `saves`; nullopt (with the reason) when the file is missing or not a record.
std::optional<Progress> ReadProgress(const fs::path& saves, std::string* problem = nullptr) {
  const std::string text = ReadFile(saves / "PlayerData.sav");
  const json j = json::parse(text, nullptr, false);
  if (!j.is_object() || !j.value("Level", json()).is_number_integer() ||
      !j.value("MoneyCount", json()).is_number_integer()) {
    if (problem != nullptr) *problem = "PlayerData.sav holds no progress: '" + text + "'";
    return std::nullopt;
  }
  return Progress{j["Level"].get<int>(), j["MoneyCount"].get<int>()};
}

// What the game's records look like on disk: the "$type" first, then the members in order.
struct RecordFormat {
  const char* file;
  const char* type;
  std::vector<std::string> members;
};

const RecordFormat RECORDS[] = {
    {"AnalyticsData.sav",
     "Integration.Scripts.Analytics.AnalyticsData, Milliner",
     {"installTime", "startSessionTime", "sessionId", "endSessionTime", "endSessionTimeMillis"}},
    {"UserInventory.sav", "VarnelCommon.UserProfile.UserInventory, VarnelCommon", {"_inventoryItems"}},
    {"UserData.sav", "VarnelCommon.UserProfile.UserData, VarnelCommon", {"Name", "EquippedItemIds", "Level"}},
    {"PlayerData.sav", "Game.Data.PlayerData, Milliner", {"MoneyCount", "Level"}},
    {"GuideData.sav", "Game.Data.GuideData, Milliner", {"IsFirstHatSold"}},
};

std::string Joined(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& n : names) text += (text.empty() ? "" : ", ") + n;
  return text;
}

// Empty when the record's file is a whole record in its format, otherwise what is wrong.
std::string RecordProblem(const fs::path& saves, const RecordFormat& format) {
  const fs::path path = saves / format.file;
  if (!fs::exists(path)) return std::string(format.file) + " is missing";
  const std::string text = ReadFile(path);
  const nlohmann::ordered_json j = nlohmann::ordered_json::parse(text, nullptr, false);
  if (!j.is_object()) return std::string(format.file) + " is not a JSON object: '" + text + "'";
  std::vector<std::string> names;
  for (auto it = j.begin(); it != j.end(); ++it) names.push_back(it.key());
  std::vector<std::string> expected = {"$type"};
  expected.insert(expected.end(), format.members.begin(), format.members.end());
  if (names != expected)
    return std::string(format.file) + " has the members " + Joined(names) + " instead of " + Joined(expected);
  if (j["$type"] != format.type) return std::string(format.file) + " has the type " + j["$type"].dump();
  for (auto it = j.begin(); it != j.end(); ++it)
    if (it.value().is_object() && !it.value().value("$type", json()).is_string())
      return std::string(format.file) + ": " + it.key() + " has no \"$type\"";
  return {};
}

void ExpectWholeRecords(const fs::path& saves) {
  for (const RecordFormat& format : RECORDS) EXPECT_EQ(RecordProblem(saves, format), "");
}

// Waits until the running program's trace shows `count` signals `name`; false when the run
// ended or the time limit passed first.
bool AwaitSignals(test_support::ProgramRun& program, const fs::path& trace, const std::string& name,
                  int count) {
  test_support::TraceFollower follow(trace);
  const auto deadline = std::chrono::steady_clock::now() + RUN_LIMIT;
  for (int seen = 0; std::chrono::steady_clock::now() < deadline;) {
    for (const json& j : follow.NewLines())
      seen += j.value("kind", "") == "signal" && j.value("name", "") == name ? 1 : 0;
    if (seen >= count) return true;
    if (program.HasEnded()) return false;
    std::this_thread::sleep_for(20ms);
  }
  return false;
}

}  // namespace

// Three customers, then a fourth on the same data folder: the second run starts at level
// index 3 and the money keeps what both runs were paid; the profile records stay whole.
TEST(SavingRun, SecondRunContinuesFromTheSavedLevelAndMoney) {
  test_support::TempFolder ws("e2e-keeps");
  const fs::path data = ws.Path("data");
  const fs::path saves = data / "Saves";

  auto first = RunToEnd(BotArgs(3, data));
  ASSERT_TRUE(first.exited && first.exitCode == 0) << first.Describe();
  const std::vector<Sale> firstSales = SalesIn(first);
  ASSERT_EQ(firstSales.size(), 3u) << first.out << first.err;
  for (std::size_t i = 0; i < firstSales.size(); ++i) {
    EXPECT_EQ(firstSales[i].level, static_cast<int>(i) + 1);
    EXPECT_GT(firstSales[i].paid, 0);
  }
  std::string problem;
  const std::optional<Progress> afterFirst = ReadProgress(saves, &problem);
  ASSERT_TRUE(afterFirst) << problem;
  EXPECT_EQ(afterFirst->level, 3);
  EXPECT_EQ(afterFirst->money, Paid(firstSales));

  auto second = RunToEnd(BotArgs(1, data));
  ASSERT_TRUE(second.exited && second.exitCode == 0) << second.Describe();
  const std::vector<Sale> secondSales = SalesIn(second);
  ASSERT_EQ(secondSales.size(), 1u) << second.out << second.err;
  EXPECT_EQ(secondSales[0].level, 4) << "the first customer of the second run comes for level index 3";
  EXPECT_GT(secondSales[0].paid, 0);
  const std::optional<Progress> afterSecond = ReadProgress(saves, &problem);
  ASSERT_TRUE(afterSecond) << problem;
  EXPECT_EQ(afterSecond->level, 4);
  EXPECT_EQ(afterSecond->money, afterFirst->money + secondSales[0].paid);
  ExpectWholeRecords(saves);
}

// A hand-written record with members in another letter case and one the record does not
// have is read: the run goes on from its level and money. Its end writes the proper names
// and drops the unknown member.
TEST(SavingRun, ReadsMembersInAnotherCaseAndWritesTheProperNamesBack) {
  test_support::TempFolder ws("e2e-case");
  const fs::path saves = ws.Path("data/Saves");
  ws.Write("data/Saves/PlayerData.sav",
           "{\n  \"$type\": \"Game.Data.PlayerData, Milliner\",\n  \"moneycount\": 500,\n  \"LEVEL\": 2,\n"
           "  \"Hats\": 9\n}");
  ws.Write("data/Saves/UserData.sav",
           "{\n  \"$type\": \"VarnelCommon.UserProfile.UserData, VarnelCommon\",\n  \"name\": \"Ada\",\n"
           "  \"LeVeL\": 7,\n  \"Nickname\": \"A\"\n}");

  auto run = RunToEnd(BotArgs(1, ws.Path("data")));
  ASSERT_TRUE(run.exited && run.exitCode == 0) << run.Describe();
  const std::vector<Sale> sales = SalesIn(run);
  ASSERT_EQ(sales.size(), 1u) << run.out << run.err;
  EXPECT_EQ(sales[0].level, 3) << "the customer comes for the saved level index 2";

  ExpectWholeRecords(saves);
  const json player = json::parse(ReadFile(saves / "PlayerData.sav"), nullptr, false);
  EXPECT_EQ(player.value("MoneyCount", json()), 500 + sales[0].paid) << player.dump();
  EXPECT_EQ(player.value("Level", json()), 3) << player.dump();
  const json user = json::parse(ReadFile(saves / "UserData.sav"), nullptr, false);
  EXPECT_EQ(user.value("Name", json()), "Ada") << user.dump();
  EXPECT_EQ(user.value("Level", json()), 7) << user.dump();
}

namespace {

// One way a run ends, or a focus loss followed by a kill. The bot plays; the run is stopped
// after the first customer paid and before the second hat is finished.
struct EndCase {
  const char* name;
  int customers;
  std::vector<std::string> args;  // besides the bot's
  std::string script;             // the input script's lines; none when empty
  // Sent once the trace shows `stopCount` signals `stopAfter`; nothing when 0.
  int stopSignal = 0;
  const char* stopAfter = "";
  int stopCount = 0;
  // The frame of the focus loss whose save the files hold; -1 for the save at the end.
  std::int64_t focusLostAt = -1;
};

void PrintTo(const EndCase& c, std::ostream* out) {
  *out << c.name;
}

// The first customer pays near frame 2560 and the second comes near frame 3100 (and pays
// near 5520): frame 2800 is well after the first sale, 3300 well before the second hat.
const EndCase END_CASES[] = {
    {"FrameLimit", 2, {"--frames", "3300"}, ""},
    {"TimeLimit", 2, {"--seconds", "55"}, ""},
    {"QuitEvent", 2, {}, "{\"frame\": 3300, \"event\": \"quit\"}\n"},
    // Mid-customer: the second hat's creation has started.
    {"Sigterm", 2, {}, "", SIGTERM, "CreationStarted", 2},
    {"Sigint", 2, {}, "", SIGINT, "CreationStarted", 2},
    // Focus is lost after the first sale and regained; the run is killed after the second
    // sale, so what it earned after the focus loss was never written.
    {"FocusLossThenKill",
     3,
     {},
     "{\"frame\": 2800, \"event\": \"focus\", \"value\": false}\n"
     "{\"frame\": 2900, \"event\": \"focus\", \"value\": true}\n",
     SIGKILL,
     "TradeFinished",
     2,
     2800},
};

class RunEnd : public testing::TestWithParam<EndCase> {};

}  // namespace

TEST_P(RunEnd, SavesWhatWasEarnedUpToThatMoment) {
  const EndCase& c = GetParam();
  test_support::TempFolder ws("e2e-end");
  const fs::path trace = ws.Path("t.jsonl");
  std::vector<std::string> args =
      BotArgs(c.customers, ws.Path("data")) + c.args + std::vector<std::string>{"--trace", trace.string()};
  if (!c.script.empty()) {
    ws.Write("script.jsonl", c.script);
    args = args + std::vector<std::string>{"--input-script", ws.Path("script.jsonl").string()};
  }
  test_support::ProgramRun program(MILLINER_PROGRAM, args);
  if (c.stopSignal != 0) {
    ASSERT_TRUE(AwaitSignals(program, trace, c.stopAfter, c.stopCount))
        << "never saw " << c.stopCount << " " << c.stopAfter << "; the run " << program.Wait(1s).Describe();
    program.Signal(c.stopSignal);
  }
  const test_support::ProgramResult run = program.Wait(RUN_LIMIT);
  // Every other end stops the bot before its last customer: the run says how far it got and
  // exits with 3, after the application end has saved.
  std::vector<std::string> errors;
  if (c.stopSignal == SIGKILL) {
    ASSERT_EQ(run.signal, SIGKILL) << run.Describe();
  } else {
    ASSERT_TRUE(run.exited && run.exitCode == 3) << "not an application end: the run " << run.Describe();
    errors.push_back("autoplay: the run ended after 1 of " + std::to_string(c.customers) + " customer(s)");
  }

  const std::vector<json> lines = test_support::ReadTraceSoFar(trace);
  EXPECT_EQ(test_support::TraceErrors(lines), errors);
  // The frame of the save the files hold. A platform event's lines carry the frame before
  // the one it is delivered in, so the focus loss's save may be stamped one frame early.
  std::int64_t savedAt = LastFrame(lines);
  if (c.focusLostAt >= 0) {
    savedAt = -1;
    for (const json& j : test_support::LinesOfKind(lines, "save"))
      if (j["frame"].get<std::int64_t>() >= c.focusLostAt - 1) {
        savedAt = j["frame"].get<std::int64_t>();
        break;
      }
    ASSERT_TRUE(savedAt == c.focusLostAt - 1 || savedAt == c.focusLostAt)
        << "no save at the focus loss of frame " << c.focusLostAt << "; the next is at frame " << savedAt;
  }
  std::vector<std::string> savedThen, savedLater;
  for (const json& j : test_support::LinesOfKind(lines, "save")) {
    const std::int64_t frame = j["frame"].get<std::int64_t>();
    if (frame == savedAt) savedThen.push_back(j.value("file", ""));
    if (frame > savedAt) savedLater.push_back(j.value("file", "") + " at frame " + std::to_string(frame));
  }
  std::sort(savedThen.begin(), savedThen.end());
  EXPECT_EQ(savedThen, (std::vector<std::string>{"AnalyticsData.sav", "GuideData.sav", "PlayerData.sav",
                                                 "UserData.sav", "UserInventory.sav"}))
      << "every record is written at frame " << savedAt;
  EXPECT_EQ(savedLater, std::vector<std::string>{}) << "regaining focus writes nothing";

  // What had been earned by then: the customers paid before that frame, and no hat finished
  // since (a finished hat raises the level before its customer pays).
  const std::vector<Sale> earned = SalesIn(lines, savedAt);
  ASSERT_EQ(earned.size(), 1u) << "the first customer pays before frame " << savedAt;
  ASSERT_LT(SignalsBefore(lines, "StepFinished", savedAt), 2 * HAT_STEPS)
      << "the second hat is finished before frame " << savedAt;
  if (c.stopSignal == SIGKILL) {
    ASSERT_EQ(SalesIn(lines).size(), 2u) << "the run earned more after the focus loss before it was killed";
  }

  std::string problem;
  const std::optional<Progress> saved = ReadProgress(ws.Path("data/Saves"), &problem);
  ASSERT_TRUE(saved) << problem;
  EXPECT_EQ(saved->level, 1);
  EXPECT_EQ(saved->money, Paid(earned));
  ExpectWholeRecords(ws.Path("data/Saves"));
}

INSTANTIATE_TEST_SUITE_P(SavingRun, RunEnd, testing::ValuesIn(END_CASES),
                         [](const testing::TestParamInfo<EndCase>& param) {
                           return std::string(param.param.name);
                         });

namespace {

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

bool IsRecordFile(const std::string& name) {
  for (const RecordFormat& format : RECORDS)
    if (name == format.file) return true;
  return false;
}

// The files in the save folder, each a record's file or one being written; false (with the
// name) for any other, such as a record set aside as unreadable.
bool OnlyRecordFiles(const fs::path& saves, bool& writeCutShort, std::string& other) {
  writeCutShort = false;
  if (!fs::exists(saves)) return true;
  for (const auto& entry : fs::directory_iterator(saves)) {
    std::string name = entry.path().filename().string();
    if (EndsWith(name, TEMPORARY_SUFFIX)) {
      writeCutShort = true;
      name.resize(name.size() - std::string(TEMPORARY_SUFFIX).size());
    }
    if (!IsRecordFile(name)) {
      other = entry.path().filename().string();
      return false;
    }
  }
  return true;
}

}  // namespace

// The real game plays and saves on a focus loss every 200 frames; it is killed with SIGKILL
// at random moments (seeded): early in a run, while a record's file is being written, or
// after a customer paid and that was saved. After every kill the save folder holds only whole
// records (and files being written, which the game never reads), the progress is never
// below the last save the run completed, and a restart on the same folder loads to its end
// without an error line and keeps exactly that progress.
TEST(SavingRun, KilledAtRandomMomentsInPlayKeepsWholeRecordsAndNeverLosesProgress) {
  test_support::TempFolder ws("e2e-kills");
  const fs::path data = ws.Path("data");
  const fs::path saves = data / "Saves";
  const fs::path trace = ws.Path("t.jsonl");
  const fs::path checkTrace = ws.Path("check.jsonl");
  std::string script;
  for (int frame = 150; frame < 20000; frame += 200)
    script += "{\"frame\": " + std::to_string(frame) +
              ", \"event\": \"focus\", \"value\": false}\n{\"frame\": " + std::to_string(frame + 50) +
              ", \"event\": \"focus\", \"value\": true}\n";
  ws.Write("focus.jsonl", script);
  const std::vector<std::string> playArgs =
      BotArgs(5, data) +
      std::vector<std::string>{"--input-script", ws.Path("focus.jsonl").string(), "--trace", trace.string()};
  const std::vector<std::string> checkArgs = {"--headless", "--no-gpu",   "--fixed-dt", "0.0166667",
                                              "--frames",   "60",         "--trace",    checkTrace.string(),
                                              "--data-dir", data.string()};

  constexpr int KILLS = 20;
  constexpr int GROWTH_EVERY = 8;  // runs 4, 12, ... play until progress is saved
  std::mt19937 random(11);
  std::bernoulli_distribution inASave(0.5);
  std::uniform_int_distribution<int> earlyMs(0, 1500);  // a moment in a run's first frames
  std::uniform_int_distribution<std::size_t> recordPick(0, std::size(RECORDS) - 1);
  std::uniform_int_distribution<int> withinWriteUs(0, 1000);
  std::uniform_int_distribution<int> laterMs(0, 300);
  Progress last;  // as the run before left it
  bool restarted = false;
  int cutWrites = 0;
  for (int kill = 0; kill < KILLS; ++kill) {
    SCOPED_TRACE("kill " + std::to_string(kill));
    enum class Moment { Early, InASave, AfterASale };
    const Moment moment = kill % GROWTH_EVERY == GROWTH_EVERY / 2 ? Moment::AfterASale
                          : inASave(random)                       ? Moment::InASave
                                                                  : Moment::Early;
    fs::remove(trace);
    test_support::ProgramRun program(MILLINER_PROGRAM, playArgs);
    test_support::TraceFollower follower(trace);
    std::vector<json> seen;
    const auto deadline = std::chrono::steady_clock::now() + RUN_LIMIT;
    // Follows the trace until `found` returns true for a line; false when the run ends first.
    auto awaitLine = [&](auto found) {
      for (std::size_t next = seen.size(); std::chrono::steady_clock::now() < deadline;) {
        for (json& j : follower.NewLines()) seen.push_back(std::move(j));
        for (; next < seen.size(); ++next)
          if (found(seen[next])) return true;
        if (program.HasEnded()) return false;
        std::this_thread::sleep_for(1ms);
      }
      return false;
    };
    auto isSave = [](const json& j) { return j.value("kind", "") == "save"; };
    if (moment == Moment::Early) {
      std::this_thread::sleep_for(std::chrono::milliseconds(earlyMs(random)));
    } else if (moment == Moment::InASave) {
      // Once a chosen record's file is being written, up to a millisecond on: inside that
      // write or the next one.
      const fs::path partial = saves / (std::string(RECORDS[recordPick(random)].file) + TEMPORARY_SUFFIX);
      std::this_thread::sleep_for(std::chrono::milliseconds(earlyMs(random)));
      bool writing = false;
      for (std::error_code ec;
           !writing && !program.HasEnded() && std::chrono::steady_clock::now() < deadline;) {
        writing = fs::exists(partial, ec);
        if (!writing) std::this_thread::sleep_for(100us);
      }
      ASSERT_TRUE(writing) << partial << " was never written; the run " << program.Wait(1s).Describe();
      std::this_thread::sleep_for(std::chrono::microseconds(withinWriteUs(random)));
    } else {
      std::int64_t soldAt = -1;
      ASSERT_TRUE(awaitLine([&](const json& j) {
        auto sale = j.value("kind", "") == "log" ? ParseSale(j.value("text", "")) : std::nullopt;
        if (sale) soldAt = j["frame"].get<std::int64_t>();
        return sale.has_value();
      })) << program.Wait(1s).Describe();
      ASSERT_TRUE(awaitLine([&](const json& j) {
        return isSave(j) && j.value("file", "") == "PlayerData.sav" &&
               j["frame"].get<std::int64_t>() > soldAt;
      })) << program.Wait(1s).Describe();
      std::this_thread::sleep_for(std::chrono::milliseconds(laterMs(random)));
    }
    program.Signal(SIGKILL);
    const test_support::ProgramResult run = program.Wait(RUN_LIMIT);
    ASSERT_EQ(run.signal, SIGKILL) << "the game ended before it was killed: " << run.Describe();

    bool cut = false;
    std::string other;
    ASSERT_TRUE(OnlyRecordFiles(saves, cut, other)) << "the save folder holds " << other;
    cutWrites += cut ? 1 : 0;
    for (const RecordFormat& format : RECORDS) {
      const std::string problem = RecordProblem(saves, format);
      // Only the first run can be killed before it has written every record once.
      if (!restarted && !fs::exists(saves / format.file)) continue;
      ASSERT_EQ(problem, "");
    }
    std::string problem;
    const Progress now = fs::exists(saves / "PlayerData.sav") || restarted
                             ? ReadProgress(saves, &problem).value_or(Progress{-1, -1})
                             : Progress{};
    ASSERT_TRUE(problem.empty()) << problem;
    ASSERT_GE(now.level, last.level) << "was " << last << ", now " << now;
    ASSERT_GE(now.money, last.money) << "was " << last << ", now " << now;

    // Never less than the last completed save of the progress held, never more than earned.
    const std::vector<json> lines = test_support::ReadTraceSoFar(trace);
    std::int64_t savedAt = -1;
    for (const json& j : test_support::LinesOfKind(lines, "save"))
      if (j.value("file", "") == "PlayerData.sav") savedAt = j["frame"].get<std::int64_t>();
    if (savedAt >= 0) {
      const std::vector<Sale> earned = SalesIn(lines, savedAt);
      EXPECT_GE(now.money, last.money + Paid(earned)) << "the save at frame " << savedAt << " was lost";
      EXPECT_GE(now.level, last.level + static_cast<int>(earned.size()))
          << "the save at frame " << savedAt << " was lost";
    }
    const std::vector<Sale> sold = SalesIn(lines);
    EXPECT_LE(now.money, last.money + Paid(sold)) << now;
    EXPECT_LE(now.level, last.level + static_cast<int>(sold.size()) + 1) << now;
    if (moment == Moment::AfterASale) {
      ASSERT_GT(now.money, last.money) << "the progress saved in play was lost";
    }

    // A restart on what the kill left loads it, writes it back at its end and leaves no
    // file being written.
    fs::remove(checkTrace);
    const test_support::ProgramResult check = RunToEnd(checkArgs);
    ASSERT_TRUE(check.exited && check.exitCode == 0) << "the game does not start again: " << check.Describe();
    const std::vector<json> checkLines = test_support::ReadTrace(checkTrace);
    bool loaded = false;
    for (const json& j : test_support::LinesOfKind(checkLines, "scene"))
      loaded = loaded || (j.value("event", "") == "unloaded" && j.value("name", "") == "Loading");
    EXPECT_TRUE(loaded) << "the restart did not load to its end";
    ASSERT_EQ(test_support::TraceErrors(checkLines), std::vector<std::string>{});
    ASSERT_TRUE(OnlyRecordFiles(saves, cut, other)) << "the save folder holds " << other;
    EXPECT_FALSE(cut) << "a file being written is left after a clean run";
    for (const RecordFormat& format : RECORDS) ASSERT_EQ(RecordProblem(saves, format), "");
    const std::optional<Progress> kept = ReadProgress(saves, &problem);
    ASSERT_TRUE(kept) << problem;
    EXPECT_EQ(kept->level, now.level) << "the restart did not keep what it loaded";
    EXPECT_EQ(kept->money, now.money) << "the restart did not keep what it loaded";
    last = now;
    restarted = true;
  }
  EXPECT_GE(last.level, KILLS / GROWTH_EVERY);
  // Without kills inside a write, the checks above prove nothing about a write cut short.
  EXPECT_GE(cutWrites, 2) << "too few kills landed while a record's file was being written";
  std::printf("%d kills, %d of them cut a write short; the progress reached %d levels, %d coins\n", KILLS,
              cutWrites, last.level, last.money);
}
