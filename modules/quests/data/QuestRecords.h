// The quest module's saved records: the daily quests of the current and previous period with
// the extra reward's state, and the achievements' progress, each a record of the save
// container ("DailyQuestData.sav", "AchievementsData.sav") keyed by task id.
#pragma once

#include <cstdint>

#include "engine/json/Members.h"
#include "persistence/SaveableBase.h"
#include "persistence/SerializableDictionary.h"

namespace VarnelCommon::Quest::Scripts::Data {

// Progress of one active daily quest.
struct QuestData {
  std::int32_t Progress = 0;
  bool GettingReward = false;  // its reward has been claimed

  static void Describe(engine::json::Members<QuestData>& members);
};

using QuestMap = Common::Types::SerializableDictionary<std::int32_t, QuestData>;

class DailyQuestData : public SaveSystem::SaveableBase {
 public:
  bool GettingExtraReward = false;  // the extra reward of this period was claimed
  std::int32_t RefreshTime = 0;     // Unix seconds at which the quests are replaced
  QuestMap ActiveQuests;
  QuestMap ArchiveQuests;            // the previous period's quests as they were when replaced
  std::int32_t ExtraRewardStep = 0;  // index of the extra reward on offer

  void InitDefaultData() override;
  static void Describe(engine::json::Members<DailyQuestData>& members);

  SAVEABLE_RECORD(DailyQuestData)
};

// Progress of one achievement toward its current stage.
struct AchievementData {
  std::int32_t Value = 0;
  std::int32_t OldValue = 0;  // stored, always 0
  std::int32_t Stage = 0;     // stages claimed; complete when it equals the stage count

  static void Describe(engine::json::Members<AchievementData>& members);
};

using AchievementMap = Common::Types::SerializableDictionary<std::int32_t, AchievementData>;

class AchievementsData : public SaveSystem::SaveableBase {
 public:
  AchievementMap Achievements;  // every achievement that has seen progress

  void InitDefaultData() override;
  static void Describe(engine::json::Members<AchievementsData>& members);

  SAVEABLE_RECORD(AchievementsData)
};

}  // namespace VarnelCommon::Quest::Scripts::Data
