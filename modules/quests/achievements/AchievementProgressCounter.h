// Counts an achievement's progress toward its current stage and announces the stage's target
// being reached. Completed achievements keep counting against their last stage's target.
#pragma once

#include "engine/di/Deps.h"
#include "modules/quests/achievements/AchievementDataProvider.h"
#include "modules/quests/daily/AbstractProgressCounter.h"

namespace VarnelCommon::Quest::Scripts {

class AchievementProgressCounter : public AbstractProgressCounter {
 public:
  using Deps = engine::di::Deps<AchievementDataProvider, ShowNotificationCommand>;

  AchievementProgressCounter(AchievementDataProvider& achievementDataProvider,
                             ShowNotificationCommand& notification)
      : AbstractProgressCounter(notification), _achievementDataProvider(achievementDataProvider) {}

  // Creates the record on the first report.
  void IncrementValue(const Data::TaskData& cfg, std::int32_t value) override;

 private:
  AchievementDataProvider& _achievementDataProvider;
};

}  // namespace VarnelCommon::Quest::Scripts
