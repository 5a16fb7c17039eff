// What the daily quest window shows, built from the saved record and the configuration.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "modules/quests/data/QuestConfigs.h"

namespace VarnelCommon::Quest::Scripts::Data {

struct QuestItemData {
  std::string Name;
  std::string Description;  // formatted with the target
  RewardData Reward;
  std::int32_t Progress = 0;
  std::int32_t Target = 0;
  bool IsGettingReward = false;
  std::int32_t QuestId = 0;
};

struct DailyQuestWindowData {
  std::int32_t RefreshTime = 0;  // Unix seconds
  RewardData ExtraReward;
  std::vector<QuestItemData> QuestItems;
  std::int32_t CompletedQuests = 0;  // quests at or past their target, claimed or not
  bool GettingExtraReward = false;
};

}  // namespace VarnelCommon::Quest::Scripts::Data
