// Access to the achievements' saved progress. A record exists only after its first report.
#pragma once

#include <cstdint>

#include "engine/di/Deps.h"
#include "modules/quests/data/QuestRecords.h"
#include "persistence/DataContainer.h"

namespace VarnelCommon::Quest::Scripts {

class AchievementDataProvider {
 public:
  using Deps = engine::di::Deps<SaveSystem::DataContainer>;

  explicit AchievementDataProvider(SaveSystem::DataContainer& dataContainer)
      : _dataContainer(dataContainer) {}

  // The saved record, or null when the achievement has seen no progress yet.
  Data::AchievementData* TryGetAchievement(std::int32_t achievementId);
  // Throws "Achievement : <id> already exist" when the id has a record.
  Data::AchievementData& AddAchievement(std::int32_t achievementId, const Data::AchievementData& data);

 private:
  Data::AchievementMap& Achievements() {
    return _dataContainer.GetData<Data::AchievementsData>().Achievements;
  }

  SaveSystem::DataContainer& _dataContainer;
};

}  // namespace VarnelCommon::Quest::Scripts
