#include <gtest/gtest.h>

#include <set>

#include "app/base/SignalsController.h"
#include "engine/platform/NativeDataFolder.h"
#include "game/creation/controllers/DataController.h"
#include "persistence/DataContainer.h"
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
  rig.controller.SeedRandom(1234);
  std::set<int> seen;
  for (int i = 0; i < 200; ++i) seen.insert(rig.IndexOf(rig.controller.GetCurrentLevelData()));
  EXPECT_EQ(seen, (std::set<int>{0, 1}));
  EXPECT_EQ(rig.loaded.front(), 7);
}

TEST(LevelPick, SingleLevelIsPickedAgainAndEmptyListFails) {
  Rig one(1);
  one.controller.SetLevel(5);
  EXPECT_EQ(one.IndexOf(one.controller.GetCurrentLevelData()), 0);
  Rig none(0);
  EXPECT_THROW(none.controller.GetCurrentLevelData(), std::out_of_range);
  EXPECT_THROW(one.controller.GetSelectedHat(-1), std::out_of_range);
}

TEST(LevelPick, SelectedHatStillReportsThePlayersLevel) {
  Rig rig(3);
  rig.controller.SetLevel(1);
  EXPECT_EQ(rig.IndexOf(rig.controller.GetSelectedHat(2)), 2);
  EXPECT_EQ(rig.loaded, std::vector<int>{1});
}

TEST(Money, AddAndSubtractReportTheNewCount) {
  Rig rig(1);
  rig.controller.CurrentPlayerData().MoneyCount = 100;
  rig.controller.AddMoney(25);
  EXPECT_EQ(rig.controller.CurrentPlayerData().MoneyCount, 125);
  rig.controller.CurrentPlayerData().MoneyCount = 9;
  EXPECT_FALSE(rig.controller.SubstractMoney(10));
  EXPECT_EQ(rig.controller.CurrentPlayerData().MoneyCount, 9);
  rig.controller.CurrentPlayerData().MoneyCount = 10;
  EXPECT_TRUE(rig.controller.SubstractMoney(10));
  EXPECT_EQ(rig.controller.CurrentPlayerData().MoneyCount, 0);
  EXPECT_EQ(rig.updates, (std::vector<double>{125, 0})) << "a refused subtraction raises nothing";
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
