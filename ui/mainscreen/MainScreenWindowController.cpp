#include "ui/mainscreen/MainScreenWindowController.h"

#include "engine/core/Log.h"

namespace UI::MainScreen {

MainScreenWindowController::MainScreenWindowController(MainScreenWindowModel& model, MainScreenWindowView& view,
                                                       Windows::ShowWindowCommandProvider& showWindowCommandProvider,
                                                       Windows::HideWindowCommandProvider& hideWindowCommandProvider,
                                                       Game::Controllers::LevelController& levelController)
    : BaseWindowController(view),
      mainScreenWindowModel_(model),
      mainScreenWindowView_(view),
      showWindowCommandProvider_(showWindowCommandProvider),
      hideWindowCommandProvider_(hideWindowCommandProvider),
      levelController_(levelController) {}

void MainScreenWindowController::Initialize() {
  mainScreenWindowView_.SettingsButtonClick.Add(this, &MainScreenWindowController::SettingsButtonClick);
}

void MainScreenWindowController::Dispose() {
  mainScreenWindowView_.SettingsButtonClick.Remove(this, &MainScreenWindowController::SettingsButtonClick);
}

void MainScreenWindowController::SettingsButtonClick() { engine::Log::Info("Show Settings Window"); }

}  // namespace UI::MainScreen
