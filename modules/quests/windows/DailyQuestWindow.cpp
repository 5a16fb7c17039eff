/*
 * Runs the daily quest window from drawing to closing. ShowWithData and UpdateWindowData both go
 * through DrawWindow, which returns old rows, stores the refresh time, starts the per-frame
 * countdown, draws the extra reward and spawns the quest rows. Closing waits for the hide
 * animation, then stops the countdown and returns the rows. The frame broadcaster can go away
 * before the window, so its pointer is cleared when it announces its disposal. StackRows is also
 * used by the achievements window.
 */
#include "modules/quests/windows/DailyQuestWindow.h"

#include <algorithm>
#include <cstdio>
#include <exception>

#include "app/common/DateTimeExtensions.h"
#include "app/common/EngineExtensions.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Trace.h"
#include "modules/quests/rewards/ClaimCommands.h"
#include "modules/quests/windows/RowPools.h"

namespace VarnelCommon::Quest::Scripts {

using Common::Extensions::DateTimeExtensions;
using Common::Extensions::EngineExtensions;

void StackRows(engine::RectTransform* content, const std::vector<engine::Component*>& rows, float rowHeight,
               float rowSpacing) {
  // With a height of 200 and a spacing of 20 the step is 220, so three rows sit at 0, -220 and
  // -440.
  float step = rowHeight + rowSpacing;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    auto* rect = dynamic_cast<engine::RectTransform*>(&rows[i]->transform());
    if (rect == nullptr) continue;
    // The anchors span the content's full width along its top edge, so the zero width in the size
    // delta means "as wide as the content" and negative offsets go down.
    rect->SetAnchorMin({0.0f, 1.0f});
    rect->SetAnchorMax({1.0f, 1.0f});
    rect->SetPivot({0.5f, 1.0f});
    rect->SetSizeDelta({0.0f, rowHeight});
    rect->SetAnchoredPosition({0.0f, -step * static_cast<float>(i)});
  }
  if (content != nullptr) {
    glm::vec2 size = content->sizeDelta();
    // The last row has no gap below it: three rows need 3 * 220 - 20 = 640. With no rows the sum
    // is -20, which the max turns into 0.
    content->SetSizeDelta({size.x, std::max(0.0f, step * static_cast<float>(rows.size()) - rowSpacing)});
  }
}

std::string CountdownText(std::int64_t secondsLeft) {
  long long left = std::max<long long>(secondsLeft, 0);
  char text[32];
  // Hours are not wrapped at 24: 90061 seconds give "25:01:01".
  std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", left / 3600, left / 60 % 60, left % 60);
  return text;
}

DailyQuestWindow::DailyQuestWindow() {
  RefreshQuests.Add([] {});
}

void DailyQuestWindow::Inject(Common::FrameEventsBroadcaster& unityEventsBroadcaster,
                              DailyQuestItemMemoryPool& dailyQuestItemMemoryPool,
                              ClaimExtraRewardCommand& claimExtraRewardCommand, engine::UtcClock& clock) {
  _unityEventsBroadcaster = &unityEventsBroadcaster;
  _dailyQuestItemMemoryPool = &dailyQuestItemMemoryPool;
  _claimExtraRewardCommand = &claimExtraRewardCommand;
  _clock = &clock;
  // The context (and the broadcaster) goes before the scene's objects do.
  _unityEventsBroadcaster->OnDispose.Add(this, &DailyQuestWindow::OnFramesDisposed);
}

void DailyQuestWindow::OnFramesDisposed() {
  // This must precede clearing the pointer, since Subscribe does nothing without a broadcaster and
  // the flag would stay set. The null pointer then tells OnDestroy that nothing is left to detach
  // from.
  Subscribe(false);
  _unityEventsBroadcaster = nullptr;
}

void DailyQuestWindow::Awake() {
  if (_backButton != nullptr) {
    _backButton->onClick.Add(this, &DailyQuestWindow::OnBack);
    backAlive_ = _backButton->LifetimeToken();
  }
  if (_missionsResetButton != nullptr) {
    _missionsResetButton->onClick.Add(this, &DailyQuestWindow::OnMissionsReset);
    resetAlive_ = _missionsResetButton->LifetimeToken();
  }
  if (_extraRewardContainer != nullptr) {
    _extraRewardContainer->ClaimExtraReward.Add(this, &DailyQuestWindow::OnClaimExtraReward);
    containerAlive_ = _extraRewardContainer->LifetimeToken();
  }
}

void DailyQuestWindow::OnDestroy() {
  // Each token is empty if its part was never set and expired if the part was destroyed first, so
  // its pointer is used only while the part lives.
  if (!backAlive_.expired()) _backButton->onClick.Remove(this, &DailyQuestWindow::OnBack);
  if (!resetAlive_.expired()) _missionsResetButton->onClick.Remove(this, &DailyQuestWindow::OnMissionsReset);
  if (!containerAlive_.expired())
    _extraRewardContainer->ClaimExtraReward.Remove(this, &DailyQuestWindow::OnClaimExtraReward);
  if (_unityEventsBroadcaster != nullptr) {
    Subscribe(false);
    _unityEventsBroadcaster->OnDispose.Remove(this, &DailyQuestWindow::OnFramesDisposed);
  }
}

void DailyQuestWindow::Subscribe(bool isSubscribed) {
  // The flag makes repeated calls harmless: every redraw asks for the subscription, yet the tick
  // handler is added once and removed once.
  if (_unityEventsBroadcaster == nullptr || isTimerSubscribed_ == isSubscribed) return;
  isTimerSubscribed_ = isSubscribed;
  if (isSubscribed)
    _unityEventsBroadcaster->OnTick.Add(this, &DailyQuestWindow::OnTimerTick);
  else
    _unityEventsBroadcaster->OnTick.Remove(this, &DailyQuestWindow::OnTimerTick);
}

void DailyQuestWindow::ShowWithData(const Data::DailyQuestWindowData& windowData) {
  DrawWindow(windowData);
  _isOpened = true;
  engine::Trace::Write("quest", {{"event", "window"},
                                 {"name", "DailyQuestWindow"},
                                 {"action", "show"},
                                 {"quests", windowData.QuestItems.size()},
                                 {"completed", windowData.CompletedQuests}});
  Show();
}

// Redraws in place: unlike ShowWithData it neither marks the window open nor plays the opening
// animation.
void DailyQuestWindow::UpdateWindowData(const Data::DailyQuestWindowData& windowData) {
  ReturnRows();
  DrawWindow(windowData);
}

void DailyQuestWindow::DrawWindow(const Data::DailyQuestWindowData& windowData) {
  // Drawing over rows still shown (opened twice) would leave them stacked under the new ones.
  ReturnRows();
  _refreshTime = windowData.RefreshTime;
  Subscribe(true);
  // The extra reward counts quests, not quest progress: two completed out of three rows draws as
  // "2/3". It is drawn before the pool check, so it appears even when no rows can be spawned.
  if (_extraRewardContainer != nullptr)
    _extraRewardContainer->DrawContainer(windowData.ExtraReward, windowData.CompletedQuests,
                                         static_cast<std::int32_t>(windowData.QuestItems.size()),
                                         windowData.GettingExtraReward);
  if (_dailyQuestItemMemoryPool == nullptr) {
    engine::Log::Error("DailyQuestWindow: not injected; no rows are drawn");
    return;
  }
  engine::RectTransform* content = _tasksRect != nullptr ? _tasksRect->content() : nullptr;
  std::vector<engine::Component*> rows;
  for (const Data::QuestItemData& item : windowData.QuestItems) {
    DailyQuestItem& row = _dailyQuestItemMemoryPool->Spawn(item);
    EngineExtensions::SetParentWithResetPosition(row.transform(), content);
    _listItems.push_back(&row);
    rows.push_back(&row);
  }
  StackRows(content, rows, rowHeight, rowSpacing);
  // Each redraw puts the list back at its top.
  if (content != nullptr) content->SetAnchoredPosition({0.0f, 0.0f});
  // Sets the countdown text now, so the label does not show an old value until the next tick.
  OnTimerTick();
}

void DailyQuestWindow::OnTimerTick() {
  if (_timerLabel == nullptr || _clock == nullptr) return;
  // In 64 bits: a saved refresh time far from now must not overflow the difference.
  std::int64_t left = std::int64_t{_refreshTime} - DateTimeExtensions::ToUnixTime(_clock->Now());
  _timerLabel->SetText(CountdownText(left));
}

void DailyQuestWindow::OnBack() {
  _isOpened = false;
  engine::Trace::Write("quest", {{"event", "window"}, {"name", "DailyQuestWindow"}, {"action", "hide"}});
  Run(CloseAwaitable());
}

// The countdown and the rows stay in place while the panel animates out. The window may be
// destroyed during that wait, hence the token check before any member is used.
engine::Task<void> DailyQuestWindow::CloseAwaitable() {
  std::weak_ptr<const void> alive = LifetimeToken();
  co_await HideAwaitable();
  if (alive.expired()) co_return;
  Subscribe(false);
  ReturnRows();
}

// Clearing the list after the despawns keeps a row from being returned twice, so this can be
// called again with nothing shown, as UpdateWindowData and DrawWindow do in turn.
void DailyQuestWindow::ReturnRows() {
  if (_dailyQuestItemMemoryPool != nullptr)
    for (DailyQuestItem* row : _listItems) _dailyQuestItemMemoryPool->Despawn(*row);
  _listItems.clear();
}

void DailyQuestWindow::OnClaimExtraReward(const Data::RewardData& rewardData) {
  if (_claimExtraRewardCommand == nullptr) return;
  glm::vec3 icon = _currentMoneyIcon != nullptr ? _currentMoneyIcon->transform().position() : glm::vec3(0.0f);
  // Catching here keeps a failed claim from escaping into the container that raised the event,
  // which still has to switch its own state.
  try {
    _claimExtraRewardCommand->Execute(rewardData, icon, icon);
  } catch (const std::exception& error) {
    engine::Log::Error(std::string("Extra reward claim failed: ") + error.what());
  }
}

}  // namespace VarnelCommon::Quest::Scripts
