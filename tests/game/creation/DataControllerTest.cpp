/*
 * Checks how the player's saved level number is turned into one of the game's levels, and how the
 * coin count changes. A test builds a Rig, which joins a save container in a temporary folder, a
 * level list of a chosen length and the controller, and records two signals: level loaded and
 * money updated. The tests change the player data directly or through the controller, then compare
 * the returned level, the stored numbers and the recorded signals. The level signal comes from
 * fetching a level, not from changing the stored number.
 */
#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <string>

#include "app/base/SignalsController.h"
#include "engine/platform/NativeDataFolder.h"
#include "game/creation/controllers/DataController.h"
#include "persistence/DataContainer.h"
#include "tests/support/ErrorLines.h"
#include "tests/support/TempFolder.h"

namespace {

using Game::Controllers::DataController;
using Game::Controllers::SignalsController;

struct Levels {
  explicit Levels(int count) {
    for (int i = 0; i < count; ++i) data.data.push_back({});
  }
  Game::Data::LevelsData data;
};

struct Rig {
  // Members are built in declaration order, so the folder, levels, container and hub exist before
  // the controller that is given them. PlayerData is registered before Initialize, so the
  // container already holds it when the controller starts.
  explicit Rig(int levelCount)
      : folder(temp.root().string()),
        levels(levelCount),
        container(folder),
        controller(container, this->levels.data, hub) {
    container.RegisterSaveable(std::make_unique<Game::Data::PlayerData>());
    controller.Initialize();
    hub.onLevelDataLoaded.Add([this](int level) { loaded.push_back(level); });
    controller.onMoneyUpdate.Add([this](double money) { updates.push_back(money); });
  }
  // Finds the index by pointer distance, which works only for a reference into this rig's own
  // vector; a copy of the level would give a meaningless number.
  int IndexOf(const Game::Data::LevelData& picked) const {
    return static_cast<int>(&picked - levels.data.data.data());
  }
  test_support::TempFolder temp{"data"};
  engine::NativeDataFolder folder;
  Levels levels;
  VarnelCommon::SaveSystem::DataContainer container;
  SignalsController hub;
  DataController controller;
  std::vector<int> loaded;
  std::vector<double> updates;
};

TEST(LevelPick, WithinTheListPicksTheLevelAndReportsIt) {
  Rig rig(3);
  rig.controller.SetLevel(2);
  EXPECT_EQ(rig.IndexOf(rig.controller.GetCurrentLevelData()), 2);
  EXPECT_EQ(rig.loaded, std::vector<int>{2});
  EXPECT_EQ(rig.controller.CurrentLevelData(), &rig.levels.data.data[2]);
}

TEST(LevelPick, PastTheEndPicksAnyButTheLast) {
  Rig rig(3);
  rig.controller.SetLevel(7);
  // The fixed seed keeps the draws repeatable, and 200 even draws from two candidates practically
  // cannot miss one of them.
  rig.controller.SeedRandom(1234);
  std::set<int> seen;
  for (int i = 0; i < 200; ++i) seen.insert(rig.IndexOf(rig.controller.GetCurrentLevelData()));
  EXPECT_EQ(seen, (std::set<int>{0, 1}));
  // The signal carries the player's own level, 7, and not the index that was drawn.
  EXPECT_EQ(rig.loaded.front(), 7);
}

TEST(LevelPick, SingleLevelIsPickedAgainAndEmptyListFails) {
  Rig one(1);
  one.controller.SetLevel(5);
  // With one level, leaving out the last would leave nothing to draw from, so index 0 is returned.
  EXPECT_EQ(one.IndexOf(one.controller.GetCurrentLevelData()), 0);
  Rig none(0);
  EXPECT_THROW(none.controller.GetCurrentLevelData(), std::out_of_range);
  EXPECT_THROW(one.controller.GetSelectedHat(-1), std::out_of_range);
}

// A damaged save can hold any level: below the first the player starts again from the first
// level with one error line; the last int level is past the end like any other.
TEST(LevelPick, LevelsAtTheEndsOfTheIntRangeStillPickALevel) {
  engine::LogCapture log;
  engine::Log::SetEchoToStderr(false);
  for (std::int32_t below : {-1, std::numeric_limits<std::int32_t>::min()}) {
    SCOPED_TRACE(below);
    Rig rig(3);
    rig.controller.SetLevel(below);
    EXPECT_EQ(rig.IndexOf(rig.controller.GetCurrentLevelData()), 0);
    EXPECT_EQ(rig.controller.CurrentPlayerData().Level, 0);
    // The first fetch already stored level 0, so this second one finds a valid level: it reports 0
    // again but logs no further error.
    EXPECT_EQ(rig.IndexOf(rig.controller.GetCurrentLevelData()), 0);
    EXPECT_EQ(rig.loaded, (std::vector<int>{0, 0})) << "the caption shows the first level";
    EXPECT_EQ(test_support::ErrorsWith(log, "level " + std::to_string(below) + " is below").size(), 1u);
  }
  Rig last(3);
  last.controller.SetLevel(std::numeric_limits<std::int32_t>::max());
  EXPECT_LT(last.IndexOf(last.controller.GetCurrentLevelData()), 2);
  // One more than the largest int would overflow, so the level stays where it is.
  last.controller.IncreaseLevel();
  EXPECT_EQ(last.controller.CurrentPlayerData().Level, std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(last.loaded, std::vector<int>{std::numeric_limits<std::int32_t>::max()});
  // One error for each of the two negative levels; the largest level added none.
  EXPECT_EQ(test_support::ErrorsWith(log).size(), 2u);
  engine::Log::SetEchoToStderr(true);
}

TEST(LevelPick, SelectedHatStillReportsThePlayersLevel) {
  Rig rig(3);
  rig.controller.SetLevel(1);
  // The hat index chooses the level that is returned, while the signal still reports the stored
  // level, 1.
  EXPECT_EQ(rig.IndexOf(rig.controller.GetSelectedHat(2)), 2);
  EXPECT_EQ(rig.loaded, std::vector<int>{1});
}

TEST(Money, AddAndSubtractReportTheNewCount) {
  Rig rig(1);
  // Writing the field directly raises no signal, which is why the updates below hold two entries
  // and not five.
  rig.controller.CurrentPlayerData().MoneyCount = 100;
  rig.controller.AddMoney(25);
  EXPECT_EQ(rig.controller.CurrentPlayerData().MoneyCount, 125);
  rig.controller.CurrentPlayerData().MoneyCount = 9;
  // An amount above the count is refused whole, so 9 stays 9; an amount equal to the count is
  // accepted and leaves 0.
  EXPECT_FALSE(rig.controller.SubstractMoney(10));
  EXPECT_EQ(rig.controller.CurrentPlayerData().MoneyCount, 9);
  rig.controller.CurrentPlayerData().MoneyCount = 10;
  EXPECT_TRUE(rig.controller.SubstractMoney(10));
  EXPECT_EQ(rig.controller.CurrentPlayerData().MoneyCount, 0);
  EXPECT_EQ(rig.updates, (std::vector<double>{125, 0})) << "a refused subtraction raises nothing";
}

// Coins stop at the ends of the saved 32-bit range, whichever way they change.
TEST(Money, ChangesPastTheIntRangeStopAtItsEnd) {
  constexpr std::int32_t MAX = std::numeric_limits<std::int32_t>::max();
  constexpr std::int32_t MIN = std::numeric_limits<std::int32_t>::min();
  struct Case {
    std::int32_t start;
    std::int32_t amount;
    bool subtract;  // SubstractMoney(amount) instead of AddMoney(amount)
    std::int32_t expected;
  };
  // The subtractions here are all accepted because no amount exceeds its start, even below zero:
  // MIN - MIN gives 0. For 0 - MIN the true result is 2147483648, one more than MAX, so it stops
  // at MAX.
  const Case cases[] = {
      {MAX - 5, 10, false, MAX}, {MAX, MAX, false, MAX}, {MIN + 5, -10, false, MIN}, {0, MIN, false, MIN},
      {0, MIN, true, MAX},       {MAX, -1, true, MAX},   {MIN, MIN, true, 0},        {5, 5, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.start << (c.subtract ? " - " : " + ") << c.amount);
    Rig rig(1);
    rig.controller.CurrentPlayerData().MoneyCount = c.start;
    if (c.subtract)
      EXPECT_TRUE(rig.controller.SubstractMoney(c.amount));
    else
      rig.controller.AddMoney(c.amount);
    EXPECT_EQ(rig.controller.CurrentPlayerData().MoneyCount, c.expected);
    // One update is raised per change, even when the count was already at the end, as in MAX +
    // MAX.
    EXPECT_EQ(rig.updates, std::vector<double>{static_cast<double>(c.expected)});
  }
}

TEST(Money, LevelChangesRaiseNothingAndResetZeroesBoth) {
  Rig rig(2);
  rig.controller.IncreaseLevel();
  rig.controller.IncreaseLevel();
  EXPECT_EQ(rig.controller.CurrentPlayerData().Level, 2);
  EXPECT_TRUE(rig.loaded.empty());
  EXPECT_TRUE(rig.updates.empty());
  rig.controller.AddMoney(40);
  rig.controller.ResetData();
  EXPECT_EQ(rig.controller.CurrentPlayerData().Level, 0);
  EXPECT_EQ(rig.controller.CurrentPlayerData().MoneyCount, 0);
  EXPECT_EQ(rig.updates.back(), 0.0);
}

}  // namespace
