/*
 * Looks up and creates entries in the saved achievement map. Both methods hand out the stored
 * entry itself, so a caller's writes land in the saved data.
 */
#include "modules/quests/achievements/AchievementDataProvider.h"

#include <stdexcept>
#include <string>

namespace VarnelCommon::Quest::Scripts {

Data::AchievementData* AchievementDataProvider::TryGetAchievement(std::int32_t achievementId) {
  Data::AchievementMap& achievements = Achievements();
  if (!achievements.ContainsKey(achievementId)) return nullptr;
  return &achievements.Get(achievementId);
}

// Refusing a duplicate keeps existing progress from being overwritten; callers try
// TryGetAchievement first.
Data::AchievementData& AchievementDataProvider::AddAchievement(std::int32_t achievementId,
                                                               const Data::AchievementData& data) {
  Data::AchievementMap& achievements = Achievements();
  if (achievements.ContainsKey(achievementId))
    throw std::runtime_error("Achievement : " + std::to_string(achievementId) + " already exist");
  achievements.Add(achievementId, data);
  return achievements.Get(achievementId);
}

}  // namespace VarnelCommon::Quest::Scripts
