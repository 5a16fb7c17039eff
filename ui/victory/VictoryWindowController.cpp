/*
 * Pays the victory reward and closes the window, by one of two routes. A window tap pays the plain
 * reward at once; a claim waits in a coroutine for the advertisement and pays by its result. The
 * isClaiming_ flag shuts out both routes during that wait.
 */
#include "ui/victory/VictoryWindowController.h"

#include <memory>

namespace UI::Victory {

VictoryWindowController::VictoryWindowController(
    VictoryWindowModel& victoryWindowModel, VictoryWindowView& victoryWindowView,
    Integration::Scripts::Ads::AdsService& adsService,
    Windows::HideWindowCommandProvider& hideWindowCommandProvider, engine::RoutineScheduler& scheduler)
    : BaseWindowController(victoryWindowView),
      _victoryWindowModel(victoryWindowModel),
      _victoryWindowView(victoryWindowView),
      _adsService(adsService),
      _hideWindowCommandProvider(hideWindowCommandProvider),
      scheduler_(scheduler) {}

void VictoryWindowController::Initialize() {
  _victoryWindowView.ClaimButtonClick.Add(this, &VictoryWindowController::OnClaimButtonClick);
  _victoryWindowView.WindowClick.Add(this, &VictoryWindowController::OnWindowClick);
}

void VictoryWindowController::Dispose() {
  _victoryWindowView.ClaimButtonClick.Remove(this, &VictoryWindowController::OnClaimButtonClick);
  _victoryWindowView.WindowClick.Remove(this, &VictoryWindowController::OnWindowClick);
}

void VictoryWindowController::ShowWindow() {
  // The labels are filled before the view is activated, so it never appears with old values.
  _victoryWindowView.SetWindowData(_victoryWindowModel.WindowData());
  BaseWindowController::ShowWindow();
}

void VictoryWindowController::OnWindowClick() {
  if (isClaiming_) return;
  _victoryWindowModel.ApplyReward();
  _hideWindowCommandProvider.Create()->Execute();
}

void VictoryWindowController::OnClaimButtonClick() {
  if (isClaiming_) return;
  // Must precede Forget, or a coroutine that finished at once would have its reset overwritten.
  isClaiming_ = true;
  scheduler_.Forget(ClaimAfterRewarded());
}

engine::Task<void> VictoryWindowController::ClaimAfterRewarded() {
  // Lets the code after the wait detect that this object is gone before it uses any member.
  std::weak_ptr<const void> alive = LifetimeToken();
  bool isRewarded = co_await _adsService.ShowRewardedAwaitable();
  if (alive.expired()) co_return;  // the scene went away while the advertisement was up
  isClaiming_ = false;
  // With a reward of 50 and a multiplier of 3, a watched advertisement pays 150 and an unwatched
  // one 50.
  if (isRewarded)
    _victoryWindowModel.ApplyIncreasedReward();
  else
    _victoryWindowModel.ApplyReward();
  _hideWindowCommandProvider.Create()->Execute();
}

}  // namespace UI::Victory
