// Keeps the daily quests alive: draws a new set whenever the refresh time has passed
// (checked every frame on the game's clock), and builds the data the daily window shows.
// Started and stopped by the host through Initialize and Dispose.
#pragma once

#include "app/common/FrameEventsBroadcaster.h"
#include "engine/core/UtcClock.h"
#include "engine/di/Deps.h"
#include "modules/quests/daily/DailyTaskDataProvider.h"
#include "modules/quests/daily/IService.h"
#include "modules/quests/data/QuestViewData.h"
#include "persistence/DataContainer.h"

namespace VarnelCommon::Quest::Scripts {

class DailyQuestWindow;

class DailyQuestService : public IDailyQuestService {
 public:
  using Deps =
      engine::di::Deps<DailyTaskDataProvider, Data::DailyQuestsConfig, Common::FrameEventsBroadcaster,
                       DailyQuestWindow, SaveSystem::DataContainer, engine::UtcClock>;

  DailyQuestService(DailyTaskDataProvider& dailyTaskDataProvider, Data::DailyQuestsConfig& config,
                    Common::FrameEventsBroadcaster& frameEvents, DailyQuestWindow& dailyQuestWindow,
                    SaveSystem::DataContainer& dataContainer, engine::UtcClock& clock);

  // Follows the frames and the window's refresh request, until Dispose or the context's
  // teardown.
  void Initialize() override;
  void Dispose() override;
  void ShowWindow() override;

  // Archives the current set, stamps the next refresh time and draws a new set; redraws the
  // window when it is open. A configuration the draw cannot fill keeps the old set active
  // and throws.
  void RefreshQuests();
  // The active quests as the window shows them; throws "Not found data from daily task :
  // <id>" for an active quest the configuration no longer has.
  Data::DailyQuestWindowData CollectDataFromWindow();

 private:
  void OnTick();
  void OnRefreshQuests();
  Data::DailyQuestData& Record() { return _dataContainer.GetData<Data::DailyQuestData>(); }

  DailyTaskDataProvider& _dailyTaskDataProvider;
  Data::DailyQuestsConfig& _config;
  Common::FrameEventsBroadcaster& _frameEvents;
  DailyQuestWindow& _dailyQuestWindow;
  SaveSystem::DataContainer& _dataContainer;
  engine::UtcClock& _clock;
  bool isSubscribed_ = false;
};

}  // namespace VarnelCommon::Quest::Scripts
