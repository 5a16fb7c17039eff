#include "game/creation/PlayerData.h"
#include "persistence/LibraryNames.h"

namespace Game::Data {

void PlayerData::Describe(engine::json::Members<PlayerData>& members) {
  members.Type("Game.Data.PlayerData", VarnelCommon::SaveSystem::names::GAME_LIBRARY);
  members.Add("MoneyCount", &PlayerData::MoneyCount);
  members.Add("Level", &PlayerData::Level);
}

}  // namespace Game::Data
