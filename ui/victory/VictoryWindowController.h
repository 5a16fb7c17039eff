// The victory window's controller: fills the labels each time the window opens; a tap on
// the window pays the plain reward, the claim button offers a rewarded advertisement and
// pays the multiplied reward when it was watched to the end; either closes the window.
#pragma once

#include "engine/async/RoutineScheduler.h"
#include "engine/async/Task.h"
#include "engine/core/Lifetime.h"
#include "engine/di/Deps.h"
#include "engine/di/Lifecycle.h"
#include "integration/ads/AdsService.h"
#include "ui/victory/VictoryWindowModel.h"
#include "ui/victory/VictoryWindowView.h"
#include "ui/windows/BaseWindowController.h"
#include "ui/windows/HideWindowCommand.h"

namespace UI::Victory {

class VictoryWindowController : public Windows::BaseWindowController,
                                public engine::di::IInitializable,
                                public engine::di::IDisposable,
                                public engine::Lifetime {
 public:
  using Deps = engine::di::Deps<VictoryWindowModel, VictoryWindowView, Integration::Scripts::Ads::AdsService,
                                Windows::HideWindowCommandProvider, engine::RoutineScheduler>;
  VictoryWindowController(VictoryWindowModel& victoryWindowModel, VictoryWindowView& victoryWindowView,
                          Integration::Scripts::Ads::AdsService& adsService,
                          Windows::HideWindowCommandProvider& hideWindowCommandProvider,
                          engine::RoutineScheduler& scheduler);

  void Initialize() override;
  void Dispose() override;
  // Sets the view's labels from the model, then shows it.
  void ShowWindow() override;

  // Pays the plain reward and closes the window.
  void OnWindowClick();
  // Starts the rewarded advertisement; returns at its wait.
  void OnClaimButtonClick();
  // True from a claim until its advertisement has answered and the window closed. Taps in
  // that time (the second after the advertisement closes, while the window shows again)
  // are ignored, so one victory pays once and closes one window.
  bool isClaiming() const { return isClaiming_; }

 private:
  engine::Task<void> ClaimAfterRewarded();

  VictoryWindowModel& _victoryWindowModel;
  VictoryWindowView& _victoryWindowView;
  Integration::Scripts::Ads::AdsService& _adsService;
  Windows::HideWindowCommandProvider& _hideWindowCommandProvider;
  engine::RoutineScheduler& scheduler_;
  bool isClaiming_ = false;
};

}  // namespace UI::Victory
