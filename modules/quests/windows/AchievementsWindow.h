// The achievements window: a row per achievement at its current stage; opening it scrolls
// the first claimable row into view.
#pragma once

#include <memory>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "modules/quests/data/QuestConfigs.h"
#include "modules/quests/windows/BaseWindow.h"

namespace VarnelCommon::Quest::Scripts {

class AchievementItem;
class AchievementItemMemoryPool;
class AchievementDataProvider;

class AchievementsWindow : public BaseWindow {
 public:
  void Inject(AchievementItemMemoryPool& itemMemoryPool, AchievementDataProvider& achievementDataProvider);

  // Draws a row per achievement, in order, and opens the window.
  void ShowWithData(const std::vector<Data::TaskData>& configs);
  bool IsOpened() const { return isOpened_; }
  const std::vector<AchievementItem*>& Rows() const { return _listItems; }
  // Indexes of claimable rows not yet scrolled to.
  const std::vector<int>& ReadyRows() const { return _readyToGetRewardItems; }

  void Awake() override;
  void OnDestroy() override;

  static void Describe(engine::FieldList<AchievementsWindow>& f) {
    f.Inherit<BaseWindow>()
        .Add("achievementsRect", &AchievementsWindow::_achievementsRect)
        .Add("backButton", &AchievementsWindow::_backButton)
        .Add("rowHeight", &AchievementsWindow::rowHeight)
        .Add("rowSpacing", &AchievementsWindow::rowSpacing);
  }

  engine::ui::ScrollRect* _achievementsRect = nullptr;
  engine::ui::Button* _backButton = nullptr;
  float rowHeight = 200.0f;  // units of the canvas
  float rowSpacing = 20.0f;

 private:
  void OnBack();
  engine::Task<void> CloseAwaitable();
  void ReturnRows();

  AchievementItemMemoryPool* _itemMemoryPool = nullptr;
  AchievementDataProvider* _achievementDataProvider = nullptr;
  std::vector<AchievementItem*> _listItems;
  std::vector<int> _readyToGetRewardItems;
  bool isOpened_ = false;
  std::weak_ptr<const void> backAlive_;
};

}  // namespace VarnelCommon::Quest::Scripts
