/*
 * Holds the progress arithmetic shared by both counters and applies it to the active daily quests.
 */
#include "modules/quests/daily/DailyQuestProgressCounter.h"

#include <limits>

#include "modules/quests/rewards/ShowNotificationCommand.h"

namespace VarnelCommon::Quest::Scripts {

// The sum is formed in 64 bits and then clamped: 2147483640 plus 10 gives 2147483647 instead of
// wrapping to a negative number.
std::int32_t NextProgress(const Data::TaskData& cfg, std::int32_t old, std::int32_t value) {
  if (cfg.TriggerData.Rewrite) return value;
  std::int64_t sum = static_cast<std::int64_t>(old) + value;
  if (sum > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
  if (sum < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(sum);
}

void DailyQuestProgressCounter::IncrementValue(const Data::TaskData& cfg, std::int32_t value) {
  Data::QuestData* quest = _dataProvider.TryGetDailyQuest(cfg.Id);
  if (quest == nullptr) return;
  std::int32_t target = cfg.TargetOf(0);
  std::int32_t old = quest->Progress;
  quest->Progress = NextProgress(cfg, old, value);
  // Testing the old value too keeps later reports above the target silent. A rewriting trigger can
  // drop progress below it and so notify again.
  if (old < target && quest->Progress >= target)
    _notification.ShowNotification(NotificationType::DailyQuest, cfg, 0);
}

}  // namespace VarnelCommon::Quest::Scripts
