// Saved record of the player's total score. Nothing registers it; it exists for hosts
// that do.
#pragma once

#include <cstdint>

#include "persistence/SaveableBase.h"

namespace VarnelCommon::UserProfile {

class UserStats : public SaveSystem::SaveableBase {
 public:
  std::int64_t TotalScore = 0;

  void InitDefaultData() override;

  static void Describe(engine::json::Members<UserStats>& members);

  SAVEABLE_RECORD(UserStats)
};

}  // namespace VarnelCommon::UserProfile
