// The game's facade over the level catalogue and the player's saved progress: picks the
// level of the next customer, holds the trade coins, advances the level. Nothing here saves;
// the record reaches its file at the next save of the container.
#pragma once

#include <cstdint>
#include <random>

#include "app/base/SignalsController.h"
#include "engine/core/Event.h"
#include "engine/di/Deps.h"
#include "engine/di/Lifecycle.h"
#include "game/creation/PlayerData.h"
#include "game/creation/data/LevelsData.h"
#include "persistence/DataContainer.h"

namespace Game::Controllers {

class DataController : public engine::di::IInitializable {
 public:
  using Deps = engine::di::Deps<VarnelCommon::SaveSystem::DataContainer, Data::LevelsData, SignalsController>;
  DataController(VarnelCommon::SaveSystem::DataContainer& container, Data::LevelsData& levels,
                 SignalsController& signals);

  void Initialize() override;

  // Raises LevelDataLoaded with the player's level, then picks that level, or when past
  // the end a random one among all but the last. A level below 0 is set to 0 first, with an
  // error line. Throws std::out_of_range on an empty list.
  const Data::LevelData& GetCurrentLevelData();
  // The same pick for `level`; LevelDataLoaded still carries the player's level.
  const Data::LevelData& GetSelectedHat(std::int32_t level);

  // The coins and the level stay within 32 bits: a change past either end stops there.
  void AddMoney(std::int32_t count);
  // False, and nothing changes, when the player has fewer coins than `count`.
  bool SubstractMoney(std::int32_t count);
  void IncreaseLevel();
  void SetLevel(std::int32_t level);
  // Level and coins back to 0 (raises onMoneyUpdate with 0).
  void ResetData();

  const Data::LevelData* CurrentLevelData() const { return currentLevelData; }
  Data::PlayerData& CurrentPlayerData() const { return *playerData; }

  // The new coin count after every change.
  engine::Event<double> onMoneyUpdate;
  const Data::LevelData* currentLevelData = nullptr;

  // Seeds the random pick (tests and reproducible runs).
  void SeedRandom(std::uint32_t seed) { random_.seed(seed); }

 private:
  const Data::LevelData& Pick(std::int32_t level);
  void RaiseMoneyUpdate();

  VarnelCommon::SaveSystem::DataContainer& dataContainer;
  Data::LevelsData& levelsData;
  SignalsController& signalsController;
  Data::PlayerData* playerData = nullptr;
  std::mt19937 random_{std::random_device{}()};
};

}  // namespace Game::Controllers
