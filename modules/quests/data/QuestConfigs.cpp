/*
 * Answers questions about the configured tasks: which ones react to an event, what target and
 * description a stage has, and whether a category can be filled at all. Lookups return references
 * or pointers into the configuration, so they stay valid only while its lists are unchanged.
 * Searches walk the lists in configured order, which decides the winner where a single match is
 * returned.
 */
#include "modules/quests/data/QuestConfigs.h"

#include <algorithm>
#include <limits>
#include <set>
#include <stdexcept>

namespace VarnelCommon::Quest::Scripts::Data {

std::string ToString(EventType type) {
  switch (type) {
    case EventType::CompleteAchievement:
      return "CompleteAchievement";
    case EventType::TestType:
      return "TestType";
    case EventType::TestType1:
      return "TestType1";
  }
  return std::to_string(static_cast<std::int32_t>(type));
}

// Replaces each placeholder, so "Win {0} games" with 5 becomes "Win 5 games". The search resumes
// after the placeholder, and text without one comes back unchanged.
std::string FormatWith(const std::string& format, std::int32_t value) {
  static const std::string placeholder = "{0}";
  std::string out;
  std::size_t from = 0;
  for (std::size_t at = format.find(placeholder); at != std::string::npos;
       at = format.find(placeholder, from)) {
    out.append(format, from, at - from);
    out += std::to_string(value);
    from = at + placeholder.size();
  }
  out.append(format, from, std::string::npos);
  return out;
}

bool TriggerData::HasParameter(std::int32_t parameter) const {
  return std::find(Parameters.begin(), Parameters.end(), parameter) != Parameters.end();
}

std::int32_t TaskData::TargetOf(int stage) const {
  if (ConditionData.empty()) return 0;
  // Out-of-range stages use the nearest end: with three conditions, stage 5 reads index 2 and
  // stage -1 reads index 0. The empty case returned earlier because there would be no valid index
  // to clamp to.
  int last = static_cast<int>(ConditionData.size()) - 1;
  return ConditionData[static_cast<std::size_t>(std::clamp(stage, 0, last))].Value;
}

std::string TaskData::FormattedDescription(int stage) const {
  return FormatWith(MetaData.Description, TargetOf(stage));
}

const TaskData& DailyQuestsConfig::GetTaskById(std::int32_t taskId) const {
  for (const CategoryData& category : Categories)
    for (const CategoryItemData& item : category.Items)
      if (item.TaskData.Id == taskId) return item.TaskData;
  throw std::runtime_error("Not found data from daily task : " + std::to_string(taskId));
}

bool DailyQuestsConfig::TryGetTasksByEventType(std::vector<const TaskData*>& tasks,
                                               EventType eventType) const {
  std::vector<const TaskData*> found;
  for (const CategoryData& category : Categories)
    for (const CategoryItemData& item : category.Items)
      if (item.TaskData.TriggerData.EventType == eventType) found.push_back(&item.TaskData);
  // On false the caller's vector is left as it was; on true its old contents are replaced.
  if (found.empty()) return false;
  tasks = std::move(found);
  return true;
}

// Returns an empty string when no problem is found, otherwise a description of the first bad
// category. GetTasks relies on this to avoid a draw loop that cannot finish.
std::string DailyQuestsConfig::FindUnfillableCategory() const {
  for (std::size_t c = 0; c < Categories.size(); ++c) {
    const CategoryData& category = Categories[c];
    std::string name = "Category " + std::to_string(c);
    if (category.Size <= 0) continue;
    std::int64_t sum = 0;
    for (const CategoryItemData& item : category.Items) sum += item.Weight;
    if (sum < 1) return name + ": its weights sum to " + std::to_string(sum) + ", so no task can be drawn";
    // A draw lands on the first item whose running total reaches r (1 <= r <= sum) and takes
    // the first task not yet chosen from there on. Only items at or after the first one a
    // draw can land on are ever taken, so those must hold Size distinct tasks.
    std::size_t firstLanding = category.Items.size();
    std::int64_t running = 0;
    std::int64_t highest = std::numeric_limits<std::int64_t>::min();
    for (std::size_t i = 0; i < category.Items.size(); ++i) {
      running += category.Items[i].Weight;
      // Draws up to the highest earlier total already stop at an earlier item, so this item can
      // only receive r above that total and up to its own.
      std::int64_t low = std::max<std::int64_t>(1, highest);
      std::int64_t high = std::min(running, sum);
      // A range of a single point counts as unreachable. With weights 1 and 4, the first item
      // would need r to be exactly 1, so landing starts at the second and a size of 2 is rejected.
      // When the sum is 1, r can only be 1, so that point is accepted.
      bool lands = sum == 1 ? running >= 1 : low < high;
      if (lands) {
        firstLanding = i;
        break;
      }
      highest = std::max(highest, running);
    }
    // A set, because GetTasks treats items with the same task id as one task.
    std::set<std::int32_t> reachable;
    for (std::size_t i = firstLanding; i < category.Items.size(); ++i)
      reachable.insert(category.Items[i].TaskData.Id);
    if (static_cast<std::int64_t>(reachable.size()) < category.Size)
      return name + ": its weights let the draw reach " + std::to_string(reachable.size()) +
             " distinct tasks, fewer than its size " + std::to_string(category.Size);
  }
  return {};
}

// Returns the first match in list order, so further achievements of the same kind are reached only
// through GetAchievementsByType.
const TaskData& AchievementsConfig::GetAchievementByType(EventType eventType) const {
  for (const TaskData& task : TasksData)
    if (task.TriggerData.EventType == eventType) return task;
  throw std::runtime_error("Not found achievement data from trigger : " + ToString(eventType));
}

std::vector<const TaskData*> AchievementsConfig::GetAchievementsByType(EventType eventType) const {
  std::vector<const TaskData*> found;
  for (const TaskData& task : TasksData)
    if (task.TriggerData.EventType == eventType) found.push_back(&task);
  return found;
}

}  // namespace VarnelCommon::Quest::Scripts::Data
