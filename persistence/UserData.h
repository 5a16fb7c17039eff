// Saved record of the player's name, equipped items (item category to item id) and level.
// Written to "UserData.sav".
#pragma once

#include <cstdint>
#include <string>

#include "persistence/SaveableBase.h"
#include "persistence/SerializableDictionary.h"

namespace VarnelCommon::UserProfile {

class UserData : public SaveSystem::SaveableBase {
 public:
  std::string Name;
  Common::Types::SerializableDictionary<std::string, std::string> EquippedItemIds;
  std::int32_t Level = 0;

  // Name "Player", nothing equipped, level 0.
  void InitDefaultData() override;

  static void Describe(engine::json::Members<UserData>& members);

  SAVEABLE_RECORD(UserData)
};

}  // namespace VarnelCommon::UserProfile
