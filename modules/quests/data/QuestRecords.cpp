/*
 * Maps the quest records to named members of the save JSON and resets the two saveable ones to an
 * empty state. Each Describe first states a type name together with the shared library name, then
 * ties member names to fields; a record held in a map, such as QuestData, is described by its own
 * function. These strings belong to the stored format, so renaming one cuts existing saves off
 * from the field it fed.
 */
#include "modules/quests/data/QuestRecords.h"

#include "persistence/LibraryNames.h"

namespace VarnelCommon::Quest::Scripts::Data {

using SaveSystem::names::SHARED_LIBRARY;

void QuestData::Describe(engine::json::Members<QuestData>& members) {
  members.Type("VarnelCommon.Quest.Scripts.Data.QuestData", SHARED_LIBRARY);
  members.Add("Progress", &QuestData::Progress);
  members.Add("GettingReward", &QuestData::GettingReward);
}

void DailyQuestData::Describe(engine::json::Members<DailyQuestData>& members) {
  members.Type("VarnelCommon.Quest.Scripts.Data.DailyQuestData", SHARED_LIBRARY);
  members.Add("GettingExtraReward", &DailyQuestData::GettingExtraReward);
  members.Add("RefreshTime", &DailyQuestData::RefreshTime);
  members.Add("ActiveQuests", &DailyQuestData::ActiveQuests);
  members.Add("ArchiveQuests", &DailyQuestData::ArchiveQuests);
  // The step is an index into a list, hence a bound of 0 that the progress counters do without.
  members.Add("ExtraRewardStep", &DailyQuestData::ExtraRewardStep, engine::json::Bounds{0});
}

// A RefreshTime of 0 is the Unix epoch, earlier than any present-day clock reading.
void DailyQuestData::InitDefaultData() {
  GettingExtraReward = false;
  RefreshTime = 0;
  ActiveQuests = QuestMap();
  ArchiveQuests = QuestMap();
  ExtraRewardStep = 0;
}

void AchievementData::Describe(engine::json::Members<AchievementData>& members) {
  members.Type("VarnelCommon.Quest.Scripts.Data.AchievementData", SHARED_LIBRARY);
  members.Add("Value", &AchievementData::Value);
  members.Add("OldValue", &AchievementData::OldValue);
  members.Add("Stage", &AchievementData::Stage, engine::json::Bounds{0});
}

void AchievementsData::Describe(engine::json::Members<AchievementsData>& members) {
  members.Type("VarnelCommon.Quest.Scripts.Data.AchievementsData", SHARED_LIBRARY);
  members.Add("Achievements", &AchievementsData::Achievements);
}

void AchievementsData::InitDefaultData() {
  Achievements = AchievementMap();
}

}  // namespace VarnelCommon::Quest::Scripts::Data
