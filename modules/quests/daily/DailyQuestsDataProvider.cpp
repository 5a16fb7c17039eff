/*
 * Gives access to the active quests' saved state and records claims. The claim methods test and
 * set a flag in one call, so a second claim in the same period returns false. They only record the
 * claim; nothing is granted here.
 */
#include "modules/quests/daily/DailyQuestsDataProvider.h"

namespace VarnelCommon::Quest::Scripts {

DailyQuestsDataProvider::DailyQuestsDataProvider(SaveSystem::DataContainer& dataContainer,
                                                 Data::DailyQuestsConfig& config)
    : _dataContainer(dataContainer), _config(config) {}

Data::QuestData* DailyQuestsDataProvider::TryGetDailyQuest(std::int32_t questId) {
  Data::QuestMap& active = Record().ActiveQuests;
  if (!active.ContainsKey(questId)) return nullptr;
  return &active.Get(questId);
}

bool DailyQuestsDataProvider::TryGetReward(std::int32_t questId) {
  Data::QuestData* quest = TryGetDailyQuest(questId);
  if (quest == nullptr || quest->GettingReward) return false;
  quest->GettingReward = true;
  return true;
}

bool DailyQuestsDataProvider::TryGetExtraReward() {
  Data::DailyQuestData& record = Record();
  if (record.GettingExtraReward) return false;
  record.GettingExtraReward = true;
  // With three extra rewards the step goes 0, 1, 2 and back to 0. With none configured it stays at
  // 0.
  ++record.ExtraRewardStep;
  if (record.ExtraRewardStep >= static_cast<std::int32_t>(_config.ExtraReward.size()))
    record.ExtraRewardStep = 0;
  return true;
}

}  // namespace VarnelCommon::Quest::Scripts
