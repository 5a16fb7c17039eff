// The quest module's authored configuration: tasks with their triggers, stage targets and
// rewards, the weighted categories the daily quests are drawn from, and the achievements.
// Settings objects read from resource files; the module only reads them. Depends on the
// engine's authored-data reader only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/AuthoredData.h"
#include "modules/quests/data/EventType.h"

namespace VarnelCommon::Quest::Scripts::Data {

struct MetaData {
  std::string Name;
  // A format text whose {0} is replaced by the current stage's target.
  std::string Description;

  static void Describe(engine::FieldList<MetaData>& f) {
    f.Add("Name", &MetaData::Name).Add("Description", &MetaData::Description);
  }
};

struct RewardData {
  std::string Type;  // a currency name: "coins" or "keys"
  std::int32_t Amount = 0;

  static void Describe(engine::FieldList<RewardData>& f) {
    f.Add("Type", &RewardData::Type).Add("Amount", &RewardData::Amount);
  }
};

struct ConditionData {
  std::int32_t Value = 0;  // target progress of one stage

  static void Describe(engine::FieldList<ConditionData>& f) { f.Add("Value", &ConditionData::Value); }
};

struct TriggerData {
  Data::EventType EventType = Data::EventType::CompleteAchievement;
  // A report replaces the progress instead of adding to it.
  bool Rewrite = false;
  // The event parameters that count for parameterised reports; absent reads as empty.
  std::vector<std::int32_t> Parameters;

  bool HasParameter(std::int32_t parameter) const;

  static void Describe(engine::FieldList<TriggerData>& f) {
    f.Add("EventType", &TriggerData::EventType)
        .Add("Rewrite", &TriggerData::Rewrite)
        .Add("Parameters", &TriggerData::Parameters);
  }
};

// One task. For achievements the two arrays run in parallel, one entry per stage; daily
// quests use entry 0 of each.
struct TaskData {
  std::int32_t Id = 0;
  Data::MetaData MetaData;
  Data::TriggerData TriggerData;
  std::vector<Data::ConditionData> ConditionData;
  std::vector<Data::RewardData> RewardData;

  // The description formatted with the target of `stage`, clamped to the stages there are.
  std::string FormattedDescription(int stage) const;
  // The target of `stage` clamped to the stages there are; 0 when there are none.
  std::int32_t TargetOf(int stage) const;

  static void Describe(engine::FieldList<TaskData>& f) {
    f.Add("Id", &TaskData::Id)
        .Add("MetaData", &TaskData::MetaData)
        .Add("TriggerData", &TaskData::TriggerData)
        .Add("ConditionData", &TaskData::ConditionData)
        .Add("RewardData", &TaskData::RewardData);
  }
};

struct CategoryItemData {
  std::int32_t Weight = 0;
  Data::TaskData TaskData;

  static void Describe(engine::FieldList<CategoryItemData>& f) {
    f.Add("Weight", &CategoryItemData::Weight).Add("TaskData", &CategoryItemData::TaskData);
  }
};

// A pool of candidate daily tasks; Size of them are drawn per refresh.
struct CategoryData {
  std::int32_t Size = 0;
  std::vector<CategoryItemData> Items;

  static void Describe(engine::FieldList<CategoryData>& f) {
    f.Add("Size", &CategoryData::Size).Add("Items", &CategoryData::Items);
  }
};

class DailyQuestsConfig : public engine::SettingsObject {
 public:
  std::int32_t RefreshInterval = 0;  // seconds
  std::vector<CategoryData> Categories;
  // Paid in turn, one per period.
  std::vector<RewardData> ExtraReward;

  // The first task with that id, from the first category holding one; throws
  // "Not found data from daily task : <id>".
  const TaskData& GetTaskById(std::int32_t taskId) const;
  // Every task triggered by `eventType`, over all categories and items in order (a task in
  // two categories twice); false, with `tasks` left alone, when there is none.
  bool TryGetTasksByEventType(std::vector<const TaskData*>& tasks, EventType eventType) const;
  // Why the draw could never fill a category: "Category <i>: ..." for a size larger than its
  // distinct tasks or weights that leave a needed task undrawable; empty when all can be
  // filled. The draw refuses such configurations instead of looping forever.
  std::string FindUnfillableCategory() const;

  static void Describe(engine::FieldList<DailyQuestsConfig>& f) {
    f.Add("RefreshInterval", &DailyQuestsConfig::RefreshInterval)
        .Add("Categories", &DailyQuestsConfig::Categories)
        .Add("ExtraReward", &DailyQuestsConfig::ExtraReward);
  }
};

class AchievementsConfig : public engine::SettingsObject {
 public:
  // Every achievement, in display order.
  std::vector<TaskData> TasksData;

  // The first achievement triggered by `eventType`; throws
  // "Not found achievement data from trigger : <kind's name>".
  const TaskData& GetAchievementByType(EventType eventType) const;
  // Every achievement triggered by `eventType`, in order; possibly none.
  std::vector<const TaskData*> GetAchievementsByType(EventType eventType) const;

  static void Describe(engine::FieldList<AchievementsConfig>& f) {
    f.Add("TasksData", &AchievementsConfig::TasksData);
  }
};

// "{0}" in `format` replaced by `value` (every occurrence); other text stays as it is.
std::string FormatWith(const std::string& format, std::int32_t value);

}  // namespace VarnelCommon::Quest::Scripts::Data
