/*
 * Turns the restart window's two events into level and window changes. Restart acts at once.
 * Continue either opens the no-ads window or starts a coroutine that waits for the advertisement
 * and then continues or restarts the level. Both paths end on the game screen, and isContinuing_
 * keeps them from overlapping.
 */
#include "ui/restart/RestartWindowController.h"

#include <memory>

#include "ui/gamescreen/GameScreenWindowController.h"
#include "ui/noads/NoAdsWindowController.h"

namespace UI::Restart {

// Two parameters share the type ShowWindowCommandProvider, so swapping them still compiles; keep
// their order in step with the initializers.
RestartWindowController::RestartWindowController(
    RestartWindowView& restartWindowView, RestartWindowModel& restartWindowModel,
    Integration::Scripts::Ads::AdsService& adsService,
    Integration::Scripts::Ads::AdsAvailableService& adsAvailableService,
    Game::Controllers::LevelController& levelController,
    Windows::HideWindowCommandProvider& hideWindowCommandProvider,
    Windows::ShowWindowCommandProvider& showModalWindowCommandProvider,
    Windows::ShowWindowCommandProvider& showWindowCommandProvider, engine::RoutineScheduler& scheduler)
    : BaseWindowController(restartWindowView),
      restartWindowView_(restartWindowView),
      restartWindowModel_(restartWindowModel),
      adsService_(adsService),
      adsAvailableService_(adsAvailableService),
      levelController_(levelController),
      hideWindowCommandProvider_(hideWindowCommandProvider),
      showModalWindowCommandProvider_(showModalWindowCommandProvider),
      showWindowCommandProvider_(showWindowCommandProvider),
      scheduler_(scheduler) {}

void RestartWindowController::Initialize() {
  restartWindowView_.RestartButtonListener.Add(this, &RestartWindowController::OnRestartButtonListener);
  restartWindowView_.ContinueButtonListener.Add(this, &RestartWindowController::OnContinueButtonListener);
}

void RestartWindowController::Dispose() {
  restartWindowView_.RestartButtonListener.Remove(this, &RestartWindowController::OnRestartButtonListener);
  restartWindowView_.ContinueButtonListener.Remove(this, &RestartWindowController::OnContinueButtonListener);
}

void RestartWindowController::OnRestartButtonListener() {
  if (isContinuing_) return;
  // Closing comes first: showing a window keeps the current one on the stack, so the restart
  // window would otherwise stay beneath the game screen.
  hideWindowCommandProvider_.Create()->Execute();
  showModalWindowCommandProvider_.Create()->Execute<GameScreen::GameScreenWindowController>();
  levelController_.RestartLevel();
}

void RestartWindowController::OnContinueButtonListener() {
  if (isContinuing_) return;
  if (!adsAvailableService_.IsRewardedAvailable()) {
    // The restart window stays on the stack under the no-ads window and comes back with it.
    showWindowCommandProvider_.Create()->Execute<NoAds::NoAdsWindowController>();
    return;
  }
  // Set before the coroutine starts. If the answer came without a wait, the coroutine would clear
  // the flag inside Forget, and setting it afterwards would block both buttons for good.
  isContinuing_ = true;
  scheduler_.Forget(ContinueAfterRewarded());
}

engine::Task<void> RestartWindowController::ContinueAfterRewarded() {
  // Taken before the wait and kept in the coroutine's own frame, so it can be checked afterwards
  // without touching this object.
  std::weak_ptr<const void> alive = LifetimeToken();
  bool isRewarded = co_await adsService_.ShowRewardedAwaitable();
  if (alive.expired()) co_return;  // the scene went away while the advertisement was up
  isContinuing_ = false;
  // An unwatched advertisement still leaves the window, but with the level restarted.
  if (isRewarded)
    levelController_.ContinueLevel();
  else
    levelController_.RestartLevel();
  hideWindowCommandProvider_.Create()->Execute();
  showModalWindowCommandProvider_.Create()->Execute<GameScreen::GameScreenWindowController>();
}

}  // namespace UI::Restart
