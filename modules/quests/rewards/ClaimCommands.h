// Pay a quest's reward once into the wallet and record that it was paid. `from` and `to`
// are the scene positions of the icons the reward flies between; nothing uses them yet.
#pragma once

#include <glm/glm.hpp>

#include "engine/di/Deps.h"
#include "modules/quests/achievements/AchievementDataProvider.h"
#include "modules/quests/daily/DailyQuestsDataProvider.h"
#include "modules/quests/data/QuestConfigs.h"
#include "modules/quests/rewards/CurrencyMappers.h"

namespace VarnelCommon::Quest::Scripts {

class IClaimCommand {
 public:
  virtual ~IClaimCommand() = default;
  virtual void Execute(const Data::TaskData& data, glm::vec3 from, glm::vec3 to) = 0;
};

class IClaimExtraRewardCommand {
 public:
  virtual ~IClaimExtraRewardCommand() = default;
  virtual void Execute(const Data::RewardData& rewardData, glm::vec3 from, glm::vec3 to) = 0;
};

// Pays the current stage's reward, then moves to the next stage with the progress at 0.
// Throws "Not found saved data from achievement <id>" for an achievement without progress.
class ClaimAchievementRewardCommand : public IClaimCommand {
 public:
  using Deps = engine::di::Deps<AchievementDataProvider, CurrencyContentMapper>;
  ClaimAchievementRewardCommand(AchievementDataProvider& achievementDataProvider,
                                CurrencyContentMapper& currencyMapper)
      : _achievementDataProvider(achievementDataProvider), _currencyMapper(currencyMapper) {}
  void Execute(const Data::TaskData& data, glm::vec3 from, glm::vec3 to) override;

 private:
  AchievementDataProvider& _achievementDataProvider;
  CurrencyContentMapper& _currencyMapper;
};

// Pays entry 0 of the quest's rewards when it is active and not yet paid.
class ClaimDailyQuestRewardCommand : public IClaimCommand {
 public:
  using Deps = engine::di::Deps<DailyQuestsDataProvider, CurrencyContentMapper>;
  ClaimDailyQuestRewardCommand(DailyQuestsDataProvider& dailyQuestsDataProvider,
                               CurrencyContentMapper& contentMapper)
      : _contentMapper(contentMapper), _dailyQuestsDataProvider(dailyQuestsDataProvider) {}
  void Execute(const Data::TaskData& data, glm::vec3 from, glm::vec3 to) override;

 private:
  CurrencyContentMapper& _contentMapper;
  DailyQuestsDataProvider& _dailyQuestsDataProvider;
};

// Pays the reward the window showed when this period's extra reward is not yet claimed.
class ClaimExtraRewardCommand : public IClaimExtraRewardCommand {
 public:
  using Deps = engine::di::Deps<DailyQuestsDataProvider, CurrencyContentMapper>;
  ClaimExtraRewardCommand(DailyQuestsDataProvider& dailyQuestsDataProvider,
                          CurrencyContentMapper& contentMapper)
      : _dailyQuestsDataProvider(dailyQuestsDataProvider), _contentMapper(contentMapper) {}
  void Execute(const Data::RewardData& rewardData, glm::vec3 from, glm::vec3 to) override;

 private:
  DailyQuestsDataProvider& _dailyQuestsDataProvider;
  CurrencyContentMapper& _contentMapper;
};

}  // namespace VarnelCommon::Quest::Scripts
