#include "ui/mainscreen/MainScreenWindowView.h"

#include <string>

#include "engine/core/Log.h"
#include "integration/BuildSettings.h"

namespace UI::MainScreen {

MainScreenWindowView::MainScreenWindowView() {
  PlayButtonClick.Add([] {});
  SettingsButtonClick.Add([] {});
}

void MainScreenWindowView::Awake() {
  if (versionText != nullptr)
    versionText->SetText(std::string("v") + Integration::BuildSettings::APP_VERSION);
  if (playButton == nullptr || settingsButton == nullptr)
    engine::Log::Error("MainScreenWindowView: the Play and settings buttons must both be set");
  if (playButton != nullptr) {
    playButton->onClick.Add(this, &MainScreenWindowView::RaisePlayButtonClick);
    playAlive_ = playButton->LifetimeToken();
  }
  if (settingsButton != nullptr) {
    settingsButton->onClick.Add(this, &MainScreenWindowView::RaiseSettingsButtonClick);
    settingsAlive_ = settingsButton->LifetimeToken();
  }
}

void MainScreenWindowView::OnDestroy() {
  // At scene teardown the buttons may already be gone.
  if (!playAlive_.expired()) playButton->onClick.Remove(this, &MainScreenWindowView::RaisePlayButtonClick);
  if (!settingsAlive_.expired())
    settingsButton->onClick.Remove(this, &MainScreenWindowView::RaiseSettingsButtonClick);
}

}  // namespace UI::MainScreen
