/*
 * Runs the daily quest cycle on top of the saved record. Each frame compares the clock with the
 * stored refresh time; once it is reached, the active set is archived, a new one is drawn and an
 * open window is redrawn. The window's own request takes the same path without the time check.
 * Data for the window is rebuilt from the record and the configuration on each call, so the record
 * stays the single source of progress.
 */
#include "modules/quests/daily/DailyQuestService.h"

#include <exception>
#include <string>

#include "app/common/DateTimeExtensions.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "modules/quests/windows/DailyQuestWindow.h"

namespace VarnelCommon::Quest::Scripts {

using Common::Extensions::DateTimeExtensions;

DailyQuestService::DailyQuestService(DailyTaskDataProvider& dailyTaskDataProvider,
                                     Data::DailyQuestsConfig& config,
                                     Common::FrameEventsBroadcaster& frameEvents,
                                     DailyQuestWindow& dailyQuestWindow,
                                     SaveSystem::DataContainer& dataContainer, engine::UtcClock& clock)
    : _dailyTaskDataProvider(dailyTaskDataProvider),
      _config(config),
      _frameEvents(frameEvents),
      _dailyQuestWindow(dailyQuestWindow),
      _dataContainer(dataContainer),
      _clock(clock) {}

// The flag makes a repeated call harmless: handlers are added once and Dispose removes the same
// three.
void DailyQuestService::Initialize() {
  if (isSubscribed_) return;
  isSubscribed_ = true;
  _frameEvents.OnTick.Add(this, &DailyQuestService::OnTick);
  // The context's teardown stops the service too when its host has not.
  _frameEvents.OnDispose.Add(this, &DailyQuestService::Dispose);
  _dailyQuestWindow.RefreshQuests.Add(this, &DailyQuestService::OnRefreshQuests);
}

// Can be reached from both the host and OnDispose; whichever comes second finds the flag cleared
// and returns.
void DailyQuestService::Dispose() {
  if (!isSubscribed_) return;
  isSubscribed_ = false;
  _frameEvents.OnTick.Remove(this, &DailyQuestService::OnTick);
  _frameEvents.OnDispose.Remove(this, &DailyQuestService::Dispose);
  _dailyQuestWindow.RefreshQuests.Remove(this, &DailyQuestService::OnRefreshQuests);
}

void DailyQuestService::ShowWindow() {
  _dailyQuestWindow.ShowWithData(CollectDataFromWindow());
}

void DailyQuestService::RefreshQuests() {
  Data::DailyQuestData& record = Record();
  record.GettingExtraReward = false;
  record.ArchiveQuests.CopyFrom(record.ActiveQuests.Entries());
  // Counted from now, not from the previous refresh time, so missed periods are not caught up and
  // a manual refresh restarts the period. At time 1000 with an interval of 600 the next refresh is
  // due at 1600.
  record.RefreshTime = DateTimeExtensions::ToUnixTime(_clock.Now()) + _config.RefreshInterval;
  // Drawn into a local first, because GetTasks can throw and the active set must stay intact if it
  // does.
  Data::QuestMap drawn = _dailyTaskDataProvider.GetTasks(record.ArchiveQuests);
  record.ActiveQuests.CopyFrom(drawn.Entries());

  nlohmann::ordered_json ids = nlohmann::ordered_json::array();
  for (const auto& entry : record.ActiveQuests) ids.push_back(entry.first);
  engine::Trace::Write("quest", {{"event", "refresh"}, {"quests", ids}, {"refreshTime", record.RefreshTime}});
  // Must follow the replacement of ActiveQuests, since the window data is read back from the
  // record.
  if (_dailyQuestWindow.IsOpened()) _dailyQuestWindow.UpdateWindowData(CollectDataFromWindow());
}

Data::DailyQuestWindowData DailyQuestService::CollectDataFromWindow() {
  Data::DailyQuestData& record = Record();
  Data::DailyQuestWindowData data;
  for (const auto& [id, quest] : record.ActiveQuests) {
    const Data::TaskData& task = _config.GetTaskById(id);
    Data::QuestItemData item;
    item.Name = task.MetaData.Name;
    item.Description = task.FormattedDescription(0);
    if (!task.RewardData.empty()) item.Reward = task.RewardData[0];
    item.Progress = quest.Progress;
    item.Target = task.TargetOf(0);
    item.IsGettingReward = quest.GettingReward;
    item.QuestId = task.Id;
    // Counts quests that reached their target whether or not the reward has been claimed.
    if (item.Progress >= item.Target) ++data.CompletedQuests;
    data.QuestItems.push_back(std::move(item));
  }
  data.RefreshTime = record.RefreshTime;
  // A saved step beyond a configuration that has since shrunk offers the first reward.
  if (!_config.ExtraReward.empty()) {
    // A negative step would turn into a huge unsigned number, so the bound check below sends it to
    // the first reward as well.
    std::size_t step = static_cast<std::size_t>(record.ExtraRewardStep);
    data.ExtraReward = _config.ExtraReward[step < _config.ExtraReward.size() ? step : 0];
  }
  data.GettingExtraReward = record.GettingExtraReward;
  return data;
}

void DailyQuestService::OnTick() {
  if (DateTimeExtensions::ToUnixTime(_clock.Now()) < Record().RefreshTime) return;
  try {
    RefreshQuests();
  } catch (const std::exception& error) {
    // The next refresh time is stamped already: the line comes once per period, not per frame.
    engine::Log::Error(std::string("Daily quests were not refreshed: ") + error.what());
  }
}

void DailyQuestService::OnRefreshQuests() {
  try {
    RefreshQuests();
  } catch (const std::exception& error) {
    // Caught here so that a failed draw does not propagate into the window's event call.
    engine::Log::Error(std::string("Daily quests were not refreshed: ") + error.what());
  }
}

}  // namespace VarnelCommon::Quest::Scripts
