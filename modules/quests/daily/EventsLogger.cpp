/*
 * Turns one reported event into progress on achievements and daily quests. The configurations
 * select the matching tasks and the two counters update the saved records. Plain and valued events
 * advance a single achievement, the first of the kind, while events with a parameter go to each
 * achievement and daily task that lists it.
 */
#include "modules/quests/daily/EventsLogger.h"

#include <vector>

#include "modules/quests/achievements/AchievementProgressCounter.h"
#include "modules/quests/daily/DailyQuestProgressCounter.h"

namespace VarnelCommon::Quest::Scripts {

EventsLogger::EventsLogger(DailyQuestProgressCounter& dailyQuestProgressCounter,
                           AchievementProgressCounter& achievementProgressCounter,
                           Data::AchievementsConfig& achievementsConfig,
                           Data::DailyQuestsConfig& dailyQuestsConfig)
    : _dailyQuestProgressCounter(dailyQuestProgressCounter),
      _achievementProgressCounter(achievementProgressCounter),
      _achievementsConfig(achievementsConfig),
      _dailyQuestsConfig(dailyQuestsConfig) {}

void EventsLogger::LogEvent(Data::EventType eventType) {
  LogEventWithValue(eventType, 1);
}

void EventsLogger::LogEventWithValue(Data::EventType eventType, std::int32_t value) {
  // Runs before the daily part because the lookup throws when no achievement has this kind, which
  // leaves the daily quests untouched.
  _achievementProgressCounter.IncrementValue(_achievementsConfig.GetAchievementByType(eventType), value);
  CountDaily(eventType, value);
}

void EventsLogger::LogEventWithParameter(Data::EventType eventType, std::int32_t parameter) {
  // Unlike the single lookup, this list may be empty, so an event without a matching achievement
  // still reaches the daily tasks.
  for (const Data::TaskData* achievement : _achievementsConfig.GetAchievementsByType(eventType))
    if (achievement->TriggerData.HasParameter(parameter))
      _achievementProgressCounter.IncrementValue(*achievement, 1);
  std::vector<const Data::TaskData*> tasks;
  if (!_dailyQuestsConfig.TryGetTasksByEventType(tasks, eventType)) return;
  for (const Data::TaskData* task : tasks)
    if (task->TriggerData.HasParameter(parameter)) _dailyQuestProgressCounter.IncrementValue(*task, 1);
}

void EventsLogger::CountDaily(Data::EventType eventType, std::int32_t value) {
  // The pointers refer into the configuration's own lists, so they are used at once and not kept.
  std::vector<const Data::TaskData*> tasks;
  if (!_dailyQuestsConfig.TryGetTasksByEventType(tasks, eventType)) return;
  for (const Data::TaskData* task : tasks) _dailyQuestProgressCounter.IncrementValue(*task, value);
}

}  // namespace VarnelCommon::Quest::Scripts
