/*
 * A Play click becomes a scheduled task that waits for the interstitial, swaps the windows and
 * starts the level. The click handler returns at the wait, so the rest may resume when this
 * controller no longer exists; a lifetime token decides whether it goes on.
 */
#include "ui/mainscreen/MainScreenWindowController.h"

#include "engine/core/Log.h"
#include "ui/gamescreen/GameScreenWindowController.h"

namespace UI::MainScreen {

MainScreenWindowController::MainScreenWindowController(MainScreenWindowModel& model, MainScreenWindowView& view,
                                                       Windows::ShowWindowCommandProvider& showWindowCommandProvider,
                                                       Windows::HideWindowCommandProvider& hideWindowCommandProvider,
                                                       Game::Controllers::LevelController& levelController,
                                                       Integration::Scripts::Ads::AdsService& adsService,
                                                       engine::RoutineScheduler& scheduler)
    : BaseWindowController(view),
      mainScreenWindowModel_(model),
      mainScreenWindowView_(view),
      showWindowCommandProvider_(showWindowCommandProvider),
      hideWindowCommandProvider_(hideWindowCommandProvider),
      levelController_(levelController),
      adsService_(adsService),
      scheduler_(scheduler) {}

void MainScreenWindowController::Initialize() {
  mainScreenWindowView_.PlayButtonClick.Add(this, &MainScreenWindowController::OnPlayButtonClick);
  mainScreenWindowView_.SettingsButtonClick.Add(this, &MainScreenWindowController::SettingsButtonClick);
}

// This removes the click handlers only; a Play already waiting is left to its own token check.
void MainScreenWindowController::Dispose() {
  mainScreenWindowView_.PlayButtonClick.Remove(this, &MainScreenWindowController::OnPlayButtonClick);
  mainScreenWindowView_.SettingsButtonClick.Remove(this, &MainScreenWindowController::SettingsButtonClick);
}

void MainScreenWindowController::OnPlayButtonClick() { scheduler_.Forget(PlayAfterInterstitial()); }

engine::Task<void> MainScreenWindowController::PlayAfterInterstitial() {
  // The token is a local of the coroutine, so it can still be read after the controller is gone.
  // No member may be touched between the wait and the check.
  std::weak_ptr<const void> alive = LifetimeToken();
  co_await adsService_.ShowInterstitialAwaitable("main_screen");  // shown or not, Play goes on
  if (alive.expired()) co_return;  // the scene went away while the advertisement was up
  // No wait separates these calls, so no frame tick falls between the hide and the show.
  hideWindowCommandProvider_.Create()->Execute();
  showWindowCommandProvider_.Create()->Execute<GameScreen::GameScreenWindowController>();
  // The level starts last because the game screen's view skips its delayed controls when EnableUI
  // finds the window hidden.
  levelController_.StartLevel();
}

void MainScreenWindowController::SettingsButtonClick() { engine::Log::Info("Show Settings Window"); }

}  // namespace UI::MainScreen
