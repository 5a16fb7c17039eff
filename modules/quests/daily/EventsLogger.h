// The one entry point through which a game reports events: each report advances the
// achievements and the daily quests whose triggers name the event's kind.
#pragma once

#include <cstdint>

#include "engine/di/Deps.h"
#include "modules/quests/data/QuestConfigs.h"

namespace VarnelCommon::Quest::Scripts {

class DailyQuestProgressCounter;
class AchievementProgressCounter;

class IEventsLogger {
 public:
  virtual ~IEventsLogger() = default;
  virtual void LogEvent(Data::EventType eventType) = 0;
  virtual void LogEventWithParameter(Data::EventType eventType, std::int32_t parameter) = 0;
  virtual void LogEventWithValue(Data::EventType eventType, std::int32_t value) = 0;
};

class EventsLogger : public IEventsLogger {
 public:
  using Deps = engine::di::Deps<DailyQuestProgressCounter, AchievementProgressCounter,
                                Data::AchievementsConfig, Data::DailyQuestsConfig>;

  EventsLogger(DailyQuestProgressCounter& dailyQuestProgressCounter,
               AchievementProgressCounter& achievementProgressCounter,
               Data::AchievementsConfig& achievementsConfig, Data::DailyQuestsConfig& dailyQuestsConfig);

  // The first achievement of the kind advances by 1 (throws "Not found achievement data from
  // trigger : <kind>" when there is none, before any daily quest counts), then every daily
  // task of the kind.
  void LogEvent(Data::EventType eventType) override;
  // Every achievement and daily task of the kind whose trigger lists `parameter` advances by 1.
  void LogEventWithParameter(Data::EventType eventType, std::int32_t parameter) override;
  // As LogEvent, by `value`.
  void LogEventWithValue(Data::EventType eventType, std::int32_t value) override;

 private:
  void CountDaily(Data::EventType eventType, std::int32_t value);

  DailyQuestProgressCounter& _dailyQuestProgressCounter;
  AchievementProgressCounter& _achievementProgressCounter;
  Data::AchievementsConfig& _achievementsConfig;
  Data::DailyQuestsConfig& _dailyQuestsConfig;
};

// Holds nothing; bound as a single instance for hosts that look it up.
class QuestEventsProvider {};

}  // namespace VarnelCommon::Quest::Scripts
