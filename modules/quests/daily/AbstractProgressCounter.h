// Base of the two progress counters: a report of an event advances one task by a value.
#pragma once

#include <cstdint>

#include "modules/quests/data/QuestConfigs.h"

namespace VarnelCommon::Quest::Scripts {

class ShowNotificationCommand;

class AbstractProgressCounter {
 public:
  explicit AbstractProgressCounter(ShowNotificationCommand& notification) : _notification(notification) {}
  virtual ~AbstractProgressCounter() = default;

  // Adds `value` to the task's progress, or sets it to `value` when its trigger rewrites.
  virtual void IncrementValue(const Data::TaskData& cfg, std::int32_t value) = 0;
  void UpdateValue(const Data::TaskData& cfg) { IncrementValue(cfg, 1); }
  void UpdateOnValue(const Data::TaskData& cfg, std::int32_t value) { IncrementValue(cfg, value); }

 protected:
  ShowNotificationCommand& _notification;
};

// old + value, or value for a rewriting trigger; saturates instead of overflowing.
std::int32_t NextProgress(const Data::TaskData& cfg, std::int32_t old, std::int32_t value);

}  // namespace VarnelCommon::Quest::Scripts
