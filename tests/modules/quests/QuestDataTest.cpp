// The quest configuration's lookups, the saved records' files, and the weighted daily draw
// with its boundaries and its refusal of categories it could never fill.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "modules/quests/daily/DailyTaskDataProvider.h"
#include "modules/quests/windows/MaskableProgress.h"
#include "tests/modules/quests/QuestFixture.h"

namespace {

using namespace quest_test;
using Data::EventType;
using VarnelCommon::Quest::Scripts::DailyTaskDataProvider;

// Lets a refusal be compared as text. The call's own result is thrown away, and an exception not
// derived from std::exception passes through and fails the test.
std::string MessageOf(const std::function<void()>& call) {
  try {
    call();
  } catch (const std::exception& error) {
    return error.what();
  }
  return "(no failure)";
}

// Task 1 is put in both categories with different targets, 3 and 9, to show that categories are
// searched in order and the first match wins. An unknown id throws with the id in the message.
TEST(QuestConfig, LookupsByIdAndByEventKind) {
  Data::DailyQuestsConfig daily;
  daily.Categories = {
      Category(1, {{1, Task(1, EventType::TestType, {3})}, {1, Task(2, EventType::TestType1, {3})}}),
      Category(1, {{1, Task(3, EventType::TestType, {7})}, {1, Task(1, EventType::TestType1, {9})}})};
  EXPECT_EQ(daily.GetTaskById(3).TargetOf(0), 7) << "an id in the second category only";
  EXPECT_EQ(daily.GetTaskById(1).TargetOf(0), 3) << "the first category's task wins";
  EXPECT_EQ(MessageOf([&] { daily.GetTaskById(42); }), "Not found data from daily task : 42");

  std::vector<const Data::TaskData*> tasks;
  // Collects matches across all categories in their order, here task 1 from the first and task 3
  // from the second. The return value says whether there were any; on false the caller's list
  // keeps its old content, so check the result before using the list.
  ASSERT_TRUE(daily.TryGetTasksByEventType(tasks, EventType::TestType));
  ASSERT_EQ(tasks.size(), 2u);
  EXPECT_EQ(tasks[0]->Id, 1);
  EXPECT_EQ(tasks[1]->Id, 3);
  EXPECT_FALSE(daily.TryGetTasksByEventType(tasks, EventType::CompleteAchievement));
  EXPECT_EQ(tasks.size(), 2u) << "a failed lookup leaves the list alone";

  Data::AchievementsConfig achievements;
  achievements.TasksData = {Task(10, EventType::TestType1, {5}), Task(11, EventType::TestType1, {6})};
  // The singular lookup returns the first match and throws when there is none, while the plural
  // one returns an empty list in that case.
  EXPECT_EQ(achievements.GetAchievementByType(EventType::TestType1).Id, 10);
  EXPECT_EQ(achievements.GetAchievementsByType(EventType::TestType1).size(), 2u);
  EXPECT_TRUE(achievements.GetAchievementsByType(EventType::TestType).empty());
  EXPECT_EQ(MessageOf([&] { achievements.GetAchievementByType(EventType::TestType); }),
            "Not found achievement data from trigger : TestType");
}

// The targets are 5 for stage 0 and 20 for stage 1. Stage 7 is past the end and is treated as the
// last stage, so a finished task still has a description. Every {0} is replaced, not just the
// first.
TEST(QuestConfig, DescriptionsTakeTheStageTargetClampedToTheStages) {
  Data::TaskData task = Task(1, EventType::TestType, {5, 20});
  task.MetaData.Description = "Sew {0} hats, {0} at most";
  EXPECT_EQ(task.FormattedDescription(0), "Sew 5 hats, 5 at most");
  EXPECT_EQ(task.FormattedDescription(1), "Sew 20 hats, 20 at most");
  EXPECT_EQ(task.FormattedDescription(7), "Sew 20 hats, 20 at most");
  EXPECT_EQ(Data::FormatWith("no placeholder", 3), "no placeholder");
}

TEST(QuestConfig, ProgressLabelsArePercentagesWithAtMostOneDecimal) {
  using VarnelCommon::Quest::Scripts::FormatPercent;
  // Rounded to one decimal, and a zero decimal is dropped: 66.66 becomes 66.7%, while 99.96 rounds
  // to 100.0 and is shown as 100%.
  struct Case {
    float percent;
    const char* text;
  };
  for (Case c : {Case{0.0f, "0%"}, Case{12.5f, "12.5%"}, Case{100.0f / 3.0f, "33.3%"}, Case{66.66f, "66.7%"},
                 Case{99.96f, "100%"}, Case{100.0f, "100%"}})
    EXPECT_EQ(FormatPercent(c.percent), c.text) << c.percent;
}

// Writes both records, checks the type names in the daily file, then removes one member from its
// text and opens it again. The type names are part of the file format, so changing them breaks the
// reading of files already saved.
TEST(QuestRecords, FilesRoundTripAndAMissingStepReadsAsZero) {
  Saves saves;
  Data::DailyQuestData& daily = saves.daily();
  EXPECT_EQ(daily.RefreshTime, 0) << "a fresh install is due for a refresh at once";
  daily.RefreshTime = 1700000000;
  daily.ExtraRewardStep = 2;
  daily.ActiveQuests.Set(7, Data::QuestData{3, true});
  saves.achievements().Achievements.Set(4, Data::AchievementData{6, 0, 1});
  ASSERT_TRUE(saves.container->Save());
  std::string text = saves.folder.Read("Saves/DailyQuestData.sav");
  EXPECT_NE(text.find("\"$type\": \"VarnelCommon.Quest.Scripts.Data.DailyQuestData, VarnelCommon\""),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("[VarnelCommon.Quest.Scripts.Data.QuestData, VarnelCommon]], VarnelCommon\""),
            std::string::npos)
      << text;

  // An older file without the step: the step starts at 0, the rest comes from the file.
  std::string older = text;
  std::size_t at = older.find(",\n  \"ExtraRewardStep\"");
  ASSERT_NE(at, std::string::npos) << older;
  // Erases from the comma ending the previous line up to the newline ending the step's own line;
  // at + 2 skips the first newline so that find returns the second. The text stays valid JSON
  // because the step is the last member: a member after it would lose the comma in front of it.
  older.erase(at, older.find('\n', at + 2) - at);
  saves.folder.Write("Saves/DailyQuestData.sav", older);
  // Opens the records again, so the values below come from the edited file and not from the
  // objects filled above.
  saves.Open();
  EXPECT_EQ(saves.daily().ExtraRewardStep, 0);
  EXPECT_EQ(saves.daily().RefreshTime, 1700000000);
  // Asserted before Get, which needs the key to be there.
  ASSERT_TRUE(saves.daily().ActiveQuests.ContainsKey(7));
  EXPECT_EQ(saves.daily().ActiveQuests.Get(7).Progress, 3);
  EXPECT_TRUE(saves.daily().ActiveQuests.Get(7).GettingReward);
  ASSERT_TRUE(saves.achievements().Achievements.ContainsKey(4));
  EXPECT_EQ(saves.achievements().Achievements.Get(4).Stage, 1);
}

// A draw provider whose random numbers come from a list.
struct Draws {
  // The provider is built from the member config and not from the parameter, which has been moved
  // from. That works because config is declared, and so initialised, before provider. The random
  // callback holds `this`, so a Draws must stay where it was built and not be copied or moved.
  explicit Draws(Data::DailyQuestsConfig authored) : config(std::move(authored)), provider(this->config) {
    provider.SetRandom([this](double low, double high) {
      lows.push_back(low);
      highs.push_back(high);
      // Once the list is used up the lower bound is returned, so a test that draws more often than
      // planned still gets a number inside the range.
      double r = next < numbers.size() ? numbers[next] : low;
      ++next;
      return r;
    });
  }
  // Keeps the map's own order, which is the order in which the tasks were drawn: one case below
  // expects 3 before 1.
  std::vector<int> Ids(const Data::QuestMap& map) {
    std::vector<int> ids;
    for (const auto& entry : map) ids.push_back(entry.first);
    return ids;
  }
  Data::DailyQuestsConfig config;
  DailyTaskDataProvider provider;
  // The bounds of every request are kept so that a test can check the range asked for as well as
  // the pick made from it.
  std::vector<double> numbers, lows, highs;
  std::size_t next = 0;
};

// Weights 10, 20, 30 give running totals 10, 30, 60, and the second category's 5, 5 give 5, 10. A
// number r picks the first item whose total is at least r: 10 takes task 1, 10.5 takes task 2. In
// the third case 15 takes task 2, then 29 lands on task 2 again and moves on to task 3. In the
// fourth the second 60 lands on the chosen last task and is wasted, so four numbers give three
// tasks.
TEST(DailyDraw, RandomNumbersFromOneToTheSumPickByRunningTotals) {
  Data::DailyQuestsConfig config;
  config.Categories = {
      Category(2, {{10, Task(1, EventType::TestType, {1})},
                   {20, Task(2, EventType::TestType, {1})},
                   {30, Task(3, EventType::TestType, {1})}}),
      Category(1, {{5, Task(4, EventType::TestType, {1})}, {5, Task(5, EventType::TestType, {1})}})};
  struct Case {
    std::vector<double> numbers;
    std::vector<int> ids;
    const char* why;
  };
  for (const Case& c : {
           Case{{10.0, 10.5, 5.0},
                {1, 2, 4},
                "r at an item's running total takes it; just above takes the next"},
           Case{{1.0, 60.0, 5.1},
                {1, 3, 5},
                "the ends of the range: 1 takes the first item, the sum the last"},
           Case{{15.0, 29.0, 10.0},
                {2, 3, 5},
                "a draw landing on a chosen task takes the next unchosen one after it"},
           Case{{60.0, 60.0, 1.0, 10.0},
                {3, 1, 5},
                "a landing on the last item when it is chosen adds nothing"},
       }) {
    SCOPED_TRACE(c.why);
    Draws draws(config);
    draws.numbers = c.numbers;
    Data::QuestMap quests = draws.provider.GetTasks({});
    EXPECT_EQ(draws.Ids(quests), c.ids);
    // The range starts at 1 and not at 0, which is why the first item loses almost a whole unit of
    // its weight.
    for (double low : draws.lows) EXPECT_EQ(low, 1.0);
    EXPECT_EQ(draws.highs.front(), 60.0) << "the first category's weights sum to 60";
    EXPECT_EQ(draws.highs.back(), 10.0) << "the second one's to 10";
    for (const auto& entry : quests) {
      // A drawn task starts from nothing: no progress and no reward taken.
      EXPECT_EQ(entry.second.Progress, 0);
      EXPECT_FALSE(entry.second.GettingReward);
    }
  }
}

// The running totals are 1, 2 and 100, and r is spread over 1 to 100, a span of 99. The first item
// would need r to be exactly 1, while the second has the stretch from 1 to 2. Equal weights
// therefore do not mean equal odds for the first item.
TEST(DailyDraw, WeightsOneOneNinetyEightPracticallyNeverPickTheFirst) {
  Data::DailyQuestsConfig config;
  config.Categories = {Category(1, {{1, Task(1, EventType::TestType, {1})},
                                    {1, Task(2, EventType::TestType, {1})},
                                    {98, Task(3, EventType::TestType, {1})}})};
  DailyTaskDataProvider provider(config);  // the real random source
  std::map<int, int> picks;
  const int refreshes = 9900;
  // One category of size 1 gives a single task per refresh, so begin() is the whole draw.
  for (int i = 0; i < refreshes; ++i) ++picks[provider.GetTasks({}).begin()->first];
  EXPECT_EQ(picks[1], 0) << "the first item wins only for r exactly 1";
  // About 1 in 99 (100 expected); far outside this band means the odds are wrong.
  EXPECT_GT(picks[2], 50);
  // The standard deviation is about 10 around the expected 100, so the band reaches at least five
  // of them to either side and a correct draw practically never leaves it.
  EXPECT_LT(picks[2], 160);
  EXPECT_EQ(picks[3], refreshes - picks[1] - picks[2]);
}

// Two tasks from the first category and all three from the second make five. Numbers that land on
// chosen tasks must not produce duplicates or leave a category short.
TEST(DailyDraw, SizesAddUpByCategoryAndAFullCategoryTakesEveryItemOnce) {
  Data::DailyQuestsConfig config;
  config.Categories = {Category(2, {{3, Task(1, EventType::TestType, {1})},
                                    {3, Task(2, EventType::TestType, {1})},
                                    {3, Task(3, EventType::TestType, {1})}}),
                       Category(3, {{2, Task(4, EventType::TestType, {1})},
                                    {7, Task(5, EventType::TestType, {1})},
                                    {2, Task(6, EventType::TestType, {1})}})};
  DailyTaskDataProvider provider(config);
  // Repeated because the real random source is in use and the order changes from draw to draw.
  for (int i = 0; i < 50; ++i) {
    Data::QuestMap quests = provider.GetTasks({});
    ASSERT_EQ(quests.Count(), 5u);
    std::vector<int> ids;
    for (const auto& entry : quests) ids.push_back(entry.first);
    EXPECT_LE(ids[0], 3);
    EXPECT_LE(ids[1], 3);
    // Compared as a set, since the second category's tasks may come in any order.
    EXPECT_EQ(std::set<int>(ids.begin() + 2, ids.end()), (std::set<int>{4, 5, 6}));
  }
}

// A category is refused when drawing could not end with `size` distinct tasks, because wasted
// numbers would then be redrawn forever.
TEST(DailyDraw, CategoriesItCouldNeverFillAreRefusedNamingThem) {
  struct Case {
    Data::CategoryData category;
    const char* message;  // empty: accepted
  };
  auto t = [](int id) { return Task(id, EventType::TestType, {1}); };
  // Duplicates count once, so tasks 1, 1, 2 fill size 2 but not 3. Weights 0, 0, 9 reach just the
  // last task, and landing on it again adds nothing; 9, 0, 0 works, as a repeat on the first task
  // moves on to the next. With 1, 1, 98 the first task needs r exactly 1 and is counted as out of
  // reach, which leaves 2 of 3.
  for (const Case& c : {
           Case{Category(3, {{5, t(1)}, {5, t(2)}}), "Not enough tasks in the category"},
           Case{Category(2, {{0, t(1)}, {0, t(2)}}), "Daily quests: Category 1: its weights sum to 0"},
           Case{Category(1, {{-4, t(1)}, {2, t(2)}}), "Daily quests: Category 1: its weights sum to -2"},
           Case{Category(2, {{5, t(1)}, {5, t(1)}, {5, t(2)}}), ""},
           Case{Category(3, {{5, t(1)}, {5, t(1)}, {5, t(2)}}),
                "Daily quests: Category 1: its weights let the draw reach 2 distinct tasks, fewer than its "
                "size 3"},
           Case{Category(2, {{0, t(1)}, {0, t(2)}, {9, t(3)}}),
                "Daily quests: Category 1: its weights let the draw reach 1 distinct tasks, fewer than its "
                "size 2"},
           Case{Category(2, {{9, t(1)}, {0, t(2)}, {0, t(3)}}), ""},
           Case{Category(3, {{1, t(1)}, {1, t(2)}, {98, t(3)}}),
                "Daily quests: Category 1: its weights let the draw reach 2 distinct tasks, fewer than its "
                "size 3"},
       }) {
    Data::DailyQuestsConfig config;
    // A category that can be filled goes first, so the one under test is second and the messages
    // call it Category 1, counting from 0.
    config.Categories = {Category(1, {{1, t(100)}}), c.category};
    // Built outside MessageOf: the refusal has to come from GetTasks, and a constructor that threw
    // would fail the test.
    DailyTaskDataProvider provider(config);
    std::string message = MessageOf([&] { provider.GetTasks({}); });
    // A refusal is compared over the length of the listed text, so the real message may continue
    // after it.
    if (std::string(c.message).empty())
      EXPECT_EQ(message, "(no failure)");
    else
      EXPECT_EQ(message.substr(0, std::string(c.message).size()), c.message) << message;
  }
}

}  // namespace
