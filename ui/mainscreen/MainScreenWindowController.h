// The main screen's controller: Play leaves for the game screen and starts the level;
// settings only writes a log line (there is no settings window).
#pragma once

#include "app/LevelController.h"
#include "engine/core/Lifetime.h"
#include "engine/di/Deps.h"
#include "engine/di/Lifecycle.h"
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
                                Windows::HideWindowCommandProvider, Game::Controllers::LevelController>;
  MainScreenWindowController(MainScreenWindowModel& model, MainScreenWindowView& view,
                             Windows::ShowWindowCommandProvider& showWindowCommandProvider,
                             Windows::HideWindowCommandProvider& hideWindowCommandProvider,
                             Game::Controllers::LevelController& levelController);

  void Initialize() override;
  void Dispose() override;

  // Writes "Show Settings Window" to the log.
  void SettingsButtonClick();

 private:
  [[maybe_unused]] MainScreenWindowModel& mainScreenWindowModel_;  // stateless
  MainScreenWindowView& mainScreenWindowView_;
  // NOTE: Play waits for the interstitial of the ads service, which is not in the tree yet;
  // these three are what Play uses after the advertisement.
  [[maybe_unused]] Windows::ShowWindowCommandProvider& showWindowCommandProvider_;
  [[maybe_unused]] Windows::HideWindowCommandProvider& hideWindowCommandProvider_;
  [[maybe_unused]] Game::Controllers::LevelController& levelController_;
};

}  // namespace UI::MainScreen
