#include "game/creation/PlayerData.h"
#include "persistence/LibraryNames.h"

namespace Game::Data {

void PlayerData::Describe(engine::json::Members<PlayerData>& members) {
  members.Type("Game.Data.PlayerData", VarnelCommon::SaveSystem::names::GAME_LIBRARY);
  // Coins and a level index are never negative; a file saying so leaves them at 0.
  members.Add("MoneyCount", &PlayerData::MoneyCount, engine::json::NOT_NEGATIVE);
  members.Add("Level", &PlayerData::Level, engine::json::NOT_NEGATIVE);
}

}  // namespace Game::Data
