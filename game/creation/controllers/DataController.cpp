#include "game/creation/controllers/DataController.h"

#include <stdexcept>
#include <string>

namespace Game::Controllers {

DataController::DataController(VarnelCommon::SaveSystem::DataContainer& container, Data::LevelsData& levels,
                               SignalsController& signals)
    : dataContainer(container), levelsData(levels), signalsController(signals) {}

void DataController::Initialize() {
  playerData = &dataContainer.GetData<Data::PlayerData>();
}

const Data::LevelData& DataController::GetCurrentLevelData() {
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
  playerData->MoneyCount += count;
  RaiseMoneyUpdate();
}

bool DataController::SubstractMoney(std::int32_t count) {
  if (playerData->MoneyCount < count) return false;
  playerData->MoneyCount -= count;
  RaiseMoneyUpdate();
  return true;
}

void DataController::IncreaseLevel() {
  playerData->Level += 1;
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
