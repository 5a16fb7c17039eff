/*
 * Turns a claim into a wallet payment and a changed record. The two daily commands ask their
 * provider first and treat a refusal as a silent no-op, while the achievement command checks the
 * record itself and throws.
 */
#include "modules/quests/rewards/ClaimCommands.h"

#include <stdexcept>
#include <string>

#include "engine/core/Trace.h"

namespace VarnelCommon::Quest::Scripts {

void ClaimAchievementRewardCommand::Execute(const Data::TaskData& data, glm::vec3, glm::vec3) {
  Data::AchievementData* record = _achievementDataProvider.TryGetAchievement(data.Id);
  if (record == nullptr)
    throw std::runtime_error("Not found saved data from achievement " + std::to_string(data.Id));
  // A stage past the configured ones has no reward: nothing to pay, nothing to advance.
  if (record->Stage < 0 || record->Stage >= static_cast<std::int32_t>(data.RewardData.size()))
    throw std::runtime_error("Achievement " + std::to_string(data.Id) + " has no reward for stage " +
                             std::to_string(record->Stage));
  engine::Trace::Write(
      "quest", {{"event", "claim"}, {"questType", "achievement"}, {"id", data.Id}, {"stage", record->Stage}});
  // Stage is the index here, so it may advance only after the payment: a claim at stage 0 pays
  // RewardData[0] and leaves Stage at 1. An unknown currency name throws from the mapper with
  // Value and Stage still unchanged.
  _currencyMapper.ApplyContent(data.RewardData[static_cast<std::size_t>(record->Stage)]);
  record->Value = 0;
  record->Stage += 1;
}

void ClaimDailyQuestRewardCommand::Execute(const Data::TaskData& data, glm::vec3, glm::vec3) {
  // A false return ends the claim before anything is traced or paid.
  if (!_dailyQuestsDataProvider.TryGetReward(data.Id)) return;
  engine::Trace::Write("quest", {{"event", "claim"}, {"questType", "daily"}, {"id", data.Id}});
  if (data.RewardData.empty()) return;
  _contentMapper.ApplyContent(data.RewardData[0]);
}

void ClaimExtraRewardCommand::Execute(const Data::RewardData& rewardData, glm::vec3, glm::vec3) {
  if (!_dailyQuestsDataProvider.TryGetExtraReward()) return;
  engine::Trace::Write("quest", {{"event", "claim"}, {"questType", "extra"}});
  _contentMapper.ApplyContent(rewardData);
}

}  // namespace VarnelCommon::Quest::Scripts
