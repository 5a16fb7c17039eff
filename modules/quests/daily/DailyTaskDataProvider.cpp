/*
 * Picks the tasks of a new daily set by weighted random draw, without repeating a task inside a
 * category. GetTasks first rejects configurations that cannot be filled, then draws category by
 * category and returns the picks with fresh progress. The random source is a replaceable function,
 * seeded once in the constructor.
 */
#include "modules/quests/daily/DailyTaskDataProvider.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <random>
#include <stdexcept>

namespace VarnelCommon::Quest::Scripts {

DailyTaskDataProvider::DailyTaskDataProvider(Data::DailyQuestsConfig& dailyQuestsConfig)
    : _dailyQuestsConfig(dailyQuestsConfig) {
  // Shared ownership lets the copyable std::function carry the generator, so copies continue one
  // sequence.
  auto generator = std::make_shared<std::mt19937>(std::random_device{}());
  random_ = [generator](double low, double high) {
    // Both ends included: the upper bound is the next number above `high`.
    std::uniform_real_distribution<double> draw(low,
                                                std::nextafter(high, std::numeric_limits<double>::max()));
    // The minimum guards against a rounded result landing just above the upper bound.
    return std::min(draw(*generator), high);
  };
}

Data::QuestMap DailyTaskDataProvider::GetTasks(const Data::QuestMap& archiveQuests) {
  for (const Data::CategoryData& category : _dailyQuestsConfig.Categories)
    if (static_cast<std::int64_t>(category.Items.size()) < category.Size)
      throw std::runtime_error("Not enough tasks in the category");
  // Checked before drawing: a category the draw cannot fill would loop forever.
  if (std::string problem = _dailyQuestsConfig.FindUnfillableCategory(); !problem.empty())
    throw std::runtime_error("Daily quests: " + problem);

  Data::QuestMap result;
  for (std::size_t c = 0; c < _dailyQuestsConfig.Categories.size(); ++c) {
    const Data::CategoryData& category = _dailyQuestsConfig.Categories[c];
    std::vector<const Data::TaskData*> chosen;
    // A negative size reserves nothing, and the loop below then does not run.
    chosen.reserve(static_cast<std::size_t>(std::max(category.Size, 0)));
    auto isChosen = [&chosen](const Data::TaskData& task) {
      for (const Data::TaskData* taken : chosen)
        if (taken->Id == task.Id) return true;
      return false;
    };
    std::int64_t draws = 0;
    while (static_cast<std::int64_t>(chosen.size()) < category.Size) {
      // A size of 3 allows 300000 draws; the next one throws, and the message subtracts it because
      // it was never made.
      if (++draws > static_cast<std::int64_t>(MAX_DRAWS_PER_TASK) * category.Size)
        throw std::runtime_error("Daily quests: Category " + std::to_string(c) + ": " +
                                 std::to_string(draws - 1) + " draws filled only " +
                                 std::to_string(chosen.size()) + " of its " + std::to_string(category.Size) +
                                 " tasks; its weights are too uneven");
      std::int32_t sum = 0;
      for (const Data::CategoryItemData& item : category.Items) sum += item.Weight;
      // With weights 2 and 3, r lies between 1 and 5: up to 2 picks the first item, anything above
      // picks the second.
      double r = random_(1.0, static_cast<double>(sum));
      std::int32_t running = 0;
      for (const Data::CategoryItemData& item : category.Items) {
        running += item.Weight;
        if (r > static_cast<double>(running)) continue;
        // The previous period's quests may come again: looking them up changes nothing.
        (void)archiveQuests.ContainsKey(item.TaskData.Id);
        // A repeat moves on to the next item instead of redrawing. If no free item follows, the
        // pass adds nothing and the outer loop draws again.
        if (isChosen(item.TaskData)) continue;
        chosen.push_back(&item.TaskData);
        break;
      }
    }
    for (const Data::TaskData* task : chosen) result.Set(task->Id, Data::QuestData{});
  }
  return result;
}

}  // namespace VarnelCommon::Quest::Scripts
