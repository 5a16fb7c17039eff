// The daily quest window: a row per active quest, the countdown to the next refresh (on the
// game's clock) and the extra reward for completing all of them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/common/FrameEventsBroadcaster.h"
#include "engine/core/Event.h"
#include "engine/core/UtcClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "modules/quests/data/QuestViewData.h"
#include "modules/quests/windows/BaseWindow.h"
#include "modules/quests/windows/ExtraRewardContainer.h"

namespace VarnelCommon::Quest::Scripts {

class DailyQuestItem;
class DailyQuestItemMemoryPool;
class IClaimExtraRewardCommand;
class ClaimExtraRewardCommand;

class DailyQuestWindow : public BaseWindow {
 public:
  DailyQuestWindow();

  void Inject(Common::FrameEventsBroadcaster& unityEventsBroadcaster,
              DailyQuestItemMemoryPool& dailyQuestItemMemoryPool,
              ClaimExtraRewardCommand& claimExtraRewardCommand, engine::UtcClock& clock);

  // Draws the data and opens the window.
  void ShowWithData(const Data::DailyQuestWindowData& windowData);
  // Returns the rows to the pool and draws the data again (after a refresh while open).
  void UpdateWindowData(const Data::DailyQuestWindowData& windowData);
  void DrawWindow(const Data::DailyQuestWindowData& windowData);
  bool IsOpened() const { return _isOpened; }
  // The rows shown, in order.
  const std::vector<DailyQuestItem*>& Rows() const { return _listItems; }

  // Never raised by the window itself; a manual refresh would raise it.
  engine::Event<> RefreshQuests;

  void Awake() override;
  void OnDestroy() override;

  static void Describe(engine::FieldList<DailyQuestWindow>& f) {
    f.Inherit<BaseWindow>()
        .Add("tasksRect", &DailyQuestWindow::_tasksRect)
        .Add("backButton", &DailyQuestWindow::_backButton)
        .Add("missionsResetButton", &DailyQuestWindow::_missionsResetButton)
        .Add("timerLabel", &DailyQuestWindow::_timerLabel)
        .Add("extraRewardContainer", &DailyQuestWindow::_extraRewardContainer)
        .Add("currentMoneyIcon", &DailyQuestWindow::_currentMoneyIcon)
        .Add("rowHeight", &DailyQuestWindow::rowHeight)
        .Add("rowSpacing", &DailyQuestWindow::rowSpacing);
  }

  engine::ui::ScrollRect* _tasksRect = nullptr;
  engine::ui::Button* _backButton = nullptr;
  engine::ui::Button* _missionsResetButton = nullptr;
  engine::ui::Text* _timerLabel = nullptr;
  ExtraRewardContainer* _extraRewardContainer = nullptr;
  engine::GameObject* _currentMoneyIcon = nullptr;
  // Rows stack down the scroll content this far apart (units of the canvas).
  float rowHeight = 200.0f;
  float rowSpacing = 20.0f;

 private:
  void OnBack();
  engine::Task<void> CloseAwaitable();
  void OnMissionsReset() {}
  void OnClaimExtraReward(const Data::RewardData& rewardData);
  void OnTimerTick();
  void OnFramesDisposed();
  void ReturnRows();
  void Subscribe(bool isSubscribed);

  Common::FrameEventsBroadcaster* _unityEventsBroadcaster = nullptr;
  DailyQuestItemMemoryPool* _dailyQuestItemMemoryPool = nullptr;
  IClaimExtraRewardCommand* _claimExtraRewardCommand = nullptr;
  engine::UtcClock* _clock = nullptr;
  std::int32_t _refreshTime = 0;
  std::vector<DailyQuestItem*> _listItems;
  bool _isOpened = false;
  bool isTimerSubscribed_ = false;
  std::weak_ptr<const void> backAlive_, resetAlive_, containerAlive_;
};

// The countdown's text, "hh:mm:ss" with every whole hour left: a day's interval starts at
// "24:00:00" (the within-day hours would read "00:00:00" for its first second). Time past
// the refresh reads "00:00:00".
std::string CountdownText(std::int64_t secondsLeft);

// Stacks the active rows down from the content's top and sizes the content to hold them.
void StackRows(engine::RectTransform* content, const std::vector<engine::Component*>& rows, float rowHeight,
               float rowSpacing);

}  // namespace VarnelCommon::Quest::Scripts
