// The restart window's controller: restart goes back to the game screen at once; continue
// needs a rewarded advertisement (the no-ads window says when none can be shown), then
// continues the level if it was watched and restarts it otherwise.
#pragma once

#include "engine/async/RoutineScheduler.h"
#include "engine/async/Task.h"
#include "engine/core/Lifetime.h"
#include "engine/di/Deps.h"
#include "engine/di/Lifecycle.h"
#include "game/creation/controllers/LevelController.h"
#include "integration/ads/AdsAvailableService.h"
#include "integration/ads/AdsService.h"
#include "ui/restart/RestartWindowModel.h"
#include "ui/restart/RestartWindowView.h"
#include "ui/windows/BaseWindowController.h"
#include "ui/windows/HideWindowCommand.h"
#include "ui/windows/ShowWindowCommand.h"

namespace UI::Restart {

class RestartWindowController : public Windows::BaseWindowController,
                                public engine::di::IInitializable,
                                public engine::di::IDisposable,
                                public engine::Lifetime {
 public:
  using Deps =
      engine::di::Deps<RestartWindowView, RestartWindowModel, Integration::Scripts::Ads::AdsService,
                       Integration::Scripts::Ads::AdsAvailableService, Game::Controllers::LevelController,
                       Windows::HideWindowCommandProvider, Windows::ShowWindowCommandProvider,
                       Windows::ShowWindowCommandProvider, engine::RoutineScheduler>;
  // `showModalWindowCommandProvider` is, despite its name, a plain show provider: the game
  // screen it opens replaces the current window.
  RestartWindowController(RestartWindowView& restartWindowView, RestartWindowModel& restartWindowModel,
                          Integration::Scripts::Ads::AdsService& adsService,
                          Integration::Scripts::Ads::AdsAvailableService& adsAvailableService,
                          Game::Controllers::LevelController& levelController,
                          Windows::HideWindowCommandProvider& hideWindowCommandProvider,
                          Windows::ShowWindowCommandProvider& showModalWindowCommandProvider,
                          Windows::ShowWindowCommandProvider& showWindowCommandProvider,
                          engine::RoutineScheduler& scheduler);

  void Initialize() override;
  void Dispose() override;

  // Closes the window, opens the game screen, then restarts the level.
  void OnRestartButtonListener();
  // Opens the no-ads window when no rewarded advertisement can be shown; otherwise starts
  // one and returns at its wait.
  void OnContinueButtonListener();
  // True while a continue's advertisement has not answered; restart and continue are
  // ignored then, so one answer switches the windows once.
  bool isContinuing() const { return isContinuing_; }

 private:
  engine::Task<void> ContinueAfterRewarded();

  RestartWindowView& restartWindowView_;
  [[maybe_unused]] RestartWindowModel& restartWindowModel_;  // stateless
  Integration::Scripts::Ads::AdsService& adsService_;
  Integration::Scripts::Ads::AdsAvailableService& adsAvailableService_;
  Game::Controllers::LevelController& levelController_;
  Windows::HideWindowCommandProvider& hideWindowCommandProvider_;
  Windows::ShowWindowCommandProvider& showModalWindowCommandProvider_;
  Windows::ShowWindowCommandProvider& showWindowCommandProvider_;
  engine::RoutineScheduler& scheduler_;
  bool isContinuing_ = false;
};

}  // namespace UI::Restart
