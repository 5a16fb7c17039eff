/*
 * Advances an achievement's saved value and notifies when it crosses the current stage's target.
 * The stage itself is not changed here.
 */
#include "modules/quests/achievements/AchievementProgressCounter.h"

#include "modules/quests/rewards/ShowNotificationCommand.h"

namespace VarnelCommon::Quest::Scripts {

void AchievementProgressCounter::IncrementValue(const Data::TaskData& cfg, std::int32_t value) {
  Data::AchievementData* record = _achievementDataProvider.TryGetAchievement(cfg.Id);
  if (record == nullptr) record = &_achievementDataProvider.AddAchievement(cfg.Id, Data::AchievementData{});
  std::int32_t target = cfg.TargetOf(record->Stage);
  std::int32_t old = record->Value;
  record->Value = NextProgress(cfg, old, value);
  // With target 10, going from 8 to 13 notifies, while going from 13 to 14 does not.
  if (old < target && record->Value >= target)
    _notification.ShowNotification(NotificationType::Achievement, cfg, record->Stage);
}

}  // namespace VarnelCommon::Quest::Scripts
