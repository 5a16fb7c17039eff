// The hat game's saved progress: the trade coins and the index of the next level.
// Written to "PlayerData.sav". Both start at 0; the record has no defaults routine.
#pragma once

#include <cstdint>

#include "persistence/SaveableBase.h"

namespace Game::Data {

class PlayerData : public VarnelCommon::SaveSystem::SaveableBase {
 public:
  std::int32_t MoneyCount = 0;
  // Index of the next level in the level list.
  std::int32_t Level = 0;

  static void Describe(engine::json::Members<PlayerData>& members);

  SAVEABLE_RECORD(PlayerData)
};

}  // namespace Game::Data
