// Reads and updates the daily quests' saved record: progress, claims and the extra reward.
#pragma once

#include <cstdint>

#include "engine/di/Deps.h"
#include "modules/quests/data/QuestConfigs.h"
#include "modules/quests/data/QuestRecords.h"
#include "persistence/DataContainer.h"

namespace VarnelCommon::Quest::Scripts {

class DailyQuestsDataProvider {
 public:
  using Deps = engine::di::Deps<SaveSystem::DataContainer, Data::DailyQuestsConfig>;

  DailyQuestsDataProvider(SaveSystem::DataContainer& dataContainer, Data::DailyQuestsConfig& config);

  // The active quest's saved progress, or null when `questId` is not active.
  Data::QuestData* TryGetDailyQuest(std::int32_t questId);
  // Marks the active quest's reward claimed; false when it is not active or already claimed.
  bool TryGetReward(std::int32_t questId);
  // Marks this period's extra reward claimed and moves the offer to the next one (wrapping
  // after the last); false when it was already claimed.
  bool TryGetExtraReward();

  Data::DailyQuestData& Record() { return _dataContainer.GetData<Data::DailyQuestData>(); }

 private:
  SaveSystem::DataContainer& _dataContainer;
  Data::DailyQuestsConfig& _config;
};

}  // namespace VarnelCommon::Quest::Scripts
