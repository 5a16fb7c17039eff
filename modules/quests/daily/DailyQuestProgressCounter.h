// Counts the progress of active daily quests and announces a quest reaching its target.
#pragma once

#include "engine/di/Deps.h"
#include "modules/quests/daily/AbstractProgressCounter.h"
#include "modules/quests/daily/DailyQuestsDataProvider.h"

namespace VarnelCommon::Quest::Scripts {

class DailyQuestProgressCounter : public AbstractProgressCounter {
 public:
  using Deps = engine::di::Deps<ShowNotificationCommand, DailyQuestsDataProvider>;

  DailyQuestProgressCounter(ShowNotificationCommand& notification, DailyQuestsDataProvider& dataProvider)
      : AbstractProgressCounter(notification), _dataProvider(dataProvider) {}

  // A task that is not active changes nothing. Crossing the target from below notifies.
  void IncrementValue(const Data::TaskData& cfg, std::int32_t value) override;

 private:
  DailyQuestsDataProvider& _dataProvider;
};

}  // namespace VarnelCommon::Quest::Scripts
