// Draws a new set of daily quests from the weighted categories of the configuration.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/di/Deps.h"
#include "modules/quests/data/QuestConfigs.h"
#include "modules/quests/data/QuestRecords.h"

namespace VarnelCommon::Quest::Scripts {

class DailyTaskDataProvider {
 public:
  using Deps = engine::di::Deps<Data::DailyQuestsConfig>;
  // A uniformly random number between `low` and `high`, both included.
  using Random = std::function<double(double low, double high)>;

  // Bounds the draw of a category whose odds are so uneven that it would practically never end.
  static constexpr int MAX_DRAWS_PER_TASK = 100000;

  explicit DailyTaskDataProvider(Data::DailyQuestsConfig& dailyQuestsConfig);

  // Size tasks of every category, grouped by category in order, each with fresh progress.
  // Throws "Not enough tasks in the category" for a category with fewer items than its size,
  // and "Daily quests: Category <i>: ..." for one whose weights or repeated tasks the draw
  // could never fill (or that MAX_DRAWS_PER_TASK draws per task left short). `archiveQuests`
  // (the previous period's) may be drawn again.
  Data::QuestMap GetTasks(const Data::QuestMap& archiveQuests);

  // Replaces the random source (tests pin the draws with it).
  void SetRandom(Random random) { random_ = std::move(random); }

 private:
  Data::DailyQuestsConfig& _dailyQuestsConfig;
  Random random_;
};

}  // namespace VarnelCommon::Quest::Scripts
