#include "game/creation/controllers/DataController.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <string>

#include "engine/core/Log.h"

namespace Game::Controllers {
namespace {

// Coins and levels stop at the ends of the saved 32-bit range instead of wrapping round.
std::int32_t SaturatedInt32(std::int64_t value) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

DataController::DataController(VarnelCommon::SaveSystem::DataContainer& container, Data::LevelsData& levels,
                               SignalsController& signals)
    : dataContainer(container), levelsData(levels), signalsController(signals) {}

void DataController::Initialize() {
  playerData = &dataContainer.GetData<Data::PlayerData>();
}

const Data::LevelData& DataController::GetCurrentLevelData() {
  // A saved level below the first (a damaged or hand-edited save) would fail every pick and
  // no customer would ever come: the player starts again from the first level.
  if (playerData->Level < 0) {
    engine::Log::Error("PlayerData: level " + std::to_string(playerData->Level) +
                       " is below the first level; playing from the first level");
    playerData->Level = 0;
  }
  return GetSelectedHat(playerData->Level);
}

const Data::LevelData& DataController::GetSelectedHat(std::int32_t level) {
  signalsController.InvokeSignal(SignalType::LevelDataLoaded, static_cast<int>(playerData->Level));
  const Data::LevelData& pick = Pick(level);
  currentLevelData = &pick;
  return pick;
}

const Data::LevelData& DataController::Pick(std::int32_t level) {
  const auto& levels = levelsData.data;
  auto count = static_cast<std::int32_t>(levels.size());
  if (level < 0 || count == 0)
    throw std::out_of_range("no level " + std::to_string(level) + " among " + std::to_string(count) +
                            " levels");
  if (level < count) return levels[static_cast<std::size_t>(level)];
  // Past the last authored level: any level but the last, drawn anew each time.
  std::int32_t upper = count > 1 ? count - 2 : 0;
  std::uniform_int_distribution<std::int32_t> draw(0, upper);
  return levels[static_cast<std::size_t>(draw(random_))];
}

void DataController::RaiseMoneyUpdate() {
  onMoneyUpdate.Invoke(static_cast<double>(playerData->MoneyCount));
}

void DataController::AddMoney(std::int32_t count) {
  playerData->MoneyCount = SaturatedInt32(std::int64_t{playerData->MoneyCount} + count);
  RaiseMoneyUpdate();
}

bool DataController::SubstractMoney(std::int32_t count) {
  if (playerData->MoneyCount < count) return false;
  playerData->MoneyCount = SaturatedInt32(std::int64_t{playerData->MoneyCount} - count);
  RaiseMoneyUpdate();
  return true;
}

void DataController::IncreaseLevel() {
  playerData->Level = SaturatedInt32(std::int64_t{playerData->Level} + 1);
}

void DataController::SetLevel(std::int32_t level) {
  playerData->Level = level;
}

void DataController::ResetData() {
  Data::PlayerData& data = dataContainer.GetData<Data::PlayerData>();
  data.Level = 0;
  data.MoneyCount = 0;
  RaiseMoneyUpdate();
}

}  // namespace Game::Controllers
