/*
 * Describes the saved record: its type name, the library it belongs to and its one flag.
 */
#include "game/creation/guide/GuideData.h"

#include "persistence/LibraryNames.h"

namespace Game::Data {

void GuideData::Describe(engine::json::Members<GuideData>& members) {
  members.Type("Game.Data.GuideData", VarnelCommon::SaveSystem::names::GAME_LIBRARY);
  members.Add("IsFirstHatSold", &GuideData::IsFirstHatSold);
}

}  // namespace Game::Data
