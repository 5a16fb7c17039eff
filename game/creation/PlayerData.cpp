#include "game/creation/PlayerData.h"

namespace Game::Data {

void PlayerData::Describe(engine::json::Members<PlayerData>& members) {
  members.Type("Game.Data.PlayerData", engine::json::names::GAME_LIBRARY);
  members.Add("MoneyCount", &PlayerData::MoneyCount);
  members.Add("Level", &PlayerData::Level);
}

}  // namespace Game::Data
