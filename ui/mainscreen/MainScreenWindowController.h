// The main screen's controller: Play shows an interstitial, then leaves for the game screen
// and starts the level; settings only writes a log line (there is no settings window).
#pragma once

#include "engine/async/RoutineScheduler.h"
#include "engine/async/Task.h"
#include "engine/core/Lifetime.h"
#include "engine/di/Deps.h"
#include "engine/di/Lifecycle.h"
#include "game/creation/controllers/LevelController.h"
#include "integration/ads/AdsService.h"
#include "ui/mainscreen/MainScreenWindowModel.h"
#include "ui/mainscreen/MainScreenWindowView.h"
#include "ui/windows/BaseWindowController.h"
#include "ui/windows/HideWindowCommand.h"
#include "ui/windows/ShowWindowCommand.h"

namespace UI::MainScreen {

class MainScreenWindowController : public Windows::BaseWindowController,
                                   public engine::di::IInitializable,
                                   public engine::di::IDisposable,
                                   public engine::Lifetime {
 public:
  using Deps = engine::di::Deps<MainScreenWindowModel, MainScreenWindowView, Windows::ShowWindowCommandProvider,
                                Windows::HideWindowCommandProvider, Game::Controllers::LevelController,
                                Integration::Scripts::Ads::AdsService, engine::RoutineScheduler>;
  // `adsService` may be null while no context binds it: Play then switches without an
  // interstitial and says so in an error line.
  MainScreenWindowController(MainScreenWindowModel& model, MainScreenWindowView& view,
                             Windows::ShowWindowCommandProvider& showWindowCommandProvider,
                             Windows::HideWindowCommandProvider& hideWindowCommandProvider,
                             Game::Controllers::LevelController& levelController,
                             Integration::Scripts::Ads::AdsService& adsService, engine::RoutineScheduler& scheduler);

  void Initialize() override;
  void Dispose() override;

  // Starts the switch to the game screen; returns at the interstitial's wait.
  void OnPlayButtonClick();
  // Writes "Show Settings Window" to the log.
  void SettingsButtonClick();

 private:
  [[maybe_unused]] MainScreenWindowModel& mainScreenWindowModel_;  // stateless
  // After the interstitial: the main screen closes, the game screen opens, the level starts.
  engine::Task<void> PlayAfterInterstitial();

  MainScreenWindowView& mainScreenWindowView_;
  Windows::ShowWindowCommandProvider& showWindowCommandProvider_;
  Windows::HideWindowCommandProvider& hideWindowCommandProvider_;
  Game::Controllers::LevelController& levelController_;
  Integration::Scripts::Ads::AdsService& adsService_;
  engine::RoutineScheduler& scheduler_;
};

}  // namespace UI::MainScreen
