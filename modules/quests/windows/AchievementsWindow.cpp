/*
 * Fills a scrolling list with pooled rows, one per achievement, and scrolls to the first row whose
 * reward can be claimed. ShowWithData pairs each task with its saved record, spawns and stacks the
 * rows, then opens the panel through the base class. The back button starts a close that plays the
 * hide animation first and only then gives the rows back to the pool. Inject must come before
 * ShowWithData, which otherwise logs an error and does nothing.
 */
#include "modules/quests/windows/AchievementsWindow.h"

#include "app/common/EngineExtensions.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Trace.h"
#include "modules/quests/achievements/AchievementDataProvider.h"
#include "modules/quests/windows/DailyQuestWindow.h"
#include "modules/quests/windows/RowPools.h"

namespace VarnelCommon::Quest::Scripts {

using Common::Extensions::EngineExtensions;

void AchievementsWindow::Inject(AchievementItemMemoryPool& itemMemoryPool,
                                AchievementDataProvider& achievementDataProvider) {
  _itemMemoryPool = &itemMemoryPool;
  _achievementDataProvider = &achievementDataProvider;
}

void AchievementsWindow::Awake() {
  if (_backButton == nullptr) return;
  _backButton->onClick.Add(this, &AchievementsWindow::OnBack);
  // The weak token tells OnDestroy whether the button still exists, which the raw pointer cannot.
  // With no button it stays empty and so counts as expired.
  backAlive_ = _backButton->LifetimeToken();
}

void AchievementsWindow::OnDestroy() {
  if (!backAlive_.expired()) _backButton->onClick.Remove(this, &AchievementsWindow::OnBack);
}

void AchievementsWindow::ShowWithData(const std::vector<Data::TaskData>& configs) {
  if (_itemMemoryPool == nullptr || _achievementDataProvider == nullptr) {
    engine::Log::Error("AchievementsWindow: not injected; it does not open");
    return;
  }
  // Rows still shown (opened twice) would stay stacked under the new ones.
  ReturnRows();
  _readyToGetRewardItems.clear();
  engine::RectTransform* content = _achievementsRect != nullptr ? _achievementsRect->content() : nullptr;
  std::vector<engine::Component*> rows;
  for (const Data::TaskData& task : configs) {
    Data::AchievementData record;
    // A task without a saved record is drawn with a default-constructed one.
    if (const Data::AchievementData* saved = _achievementDataProvider->TryGetAchievement(task.Id))
      record = *saved;
    AchievementItem& row = _itemMemoryPool->Spawn(record, task);
    EngineExtensions::SetParentWithResetPosition(row.transform(), content);
    // The list's size before the push is this row's index: if the second and third rows are
    // claimable, the list becomes {1, 2}.
    if (row.IsClaimable()) _readyToGetRewardItems.push_back(static_cast<int>(_listItems.size()));
    _listItems.push_back(&row);
    rows.push_back(&row);
  }
  // Stacking has to come before the scroll below, which works from the row's place in the content.
  StackRows(content, rows, rowHeight, rowSpacing);
  isOpened_ = true;
  engine::Trace::Write("quest", {{"event", "window"},
                                 {"name", "AchievementsWindow"},
                                 {"action", "show"},
                                 {"achievements", configs.size()},
                                 {"claimable", _readyToGetRewardItems.size()}});
  Show();
  if (content == nullptr) return;
  if (_readyToGetRewardItems.empty()) {
    content->SetAnchoredPosition({0.0f, 0.0f});
    return;
  }
  int first = _readyToGetRewardItems.front();
  content->SetAnchoredPosition(EngineExtensions::FitIntoView(
      *_achievementsRect, _listItems[static_cast<std::size_t>(first)]->transform()));
  // The row just scrolled to leaves the list, so {1, 2} becomes {2}; the trace above has already
  // counted both.
  _readyToGetRewardItems.erase(_readyToGetRewardItems.begin());
}

void AchievementsWindow::OnBack() {
  isOpened_ = false;
  engine::Trace::Write("quest", {{"event", "window"}, {"name", "AchievementsWindow"}, {"action", "hide"}});
  Run(CloseAwaitable());
}

engine::Task<void> AchievementsWindow::CloseAwaitable() {
  // The window may be destroyed while the animation plays, so the token is taken before the wait
  // and checked before any member is touched.
  std::weak_ptr<const void> alive = LifetimeToken();
  co_await HideAwaitable();
  if (alive.expired()) co_return;
  ReturnRows();
}

void AchievementsWindow::ReturnRows() {
  if (_itemMemoryPool != nullptr)
    for (AchievementItem* row : _listItems) _itemMemoryPool->Despawn(*row);
  _listItems.clear();
}

}  // namespace VarnelCommon::Quest::Scripts
