/*
 * Connects the authored widgets to two outgoing events and to the sound controller. Awake hooks up
 * whichever buttons are set, Start draws the sound state and follows its changes, and OnDestroy
 * undoes both. A tap on the sound button only asks the controller to switch; the icon is redrawn
 * when the controller's change event calls ShowSoundState.
 */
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
  // Each button is wired on its own, so a missing one leaves the others working after the error is
  // logged.
  if (playButton != nullptr) {
    playButton->onClick.Add(this, &MainScreenWindowView::RaisePlayButtonClick);
    // An unset button leaves its token empty, which counts as expired, so OnDestroy never follows
    // a null pointer.
    playAlive_ = playButton->LifetimeToken();
  }
  if (settingsButton != nullptr) {
    settingsButton->onClick.Add(this, &MainScreenWindowView::RaiseSettingsButtonClick);
    settingsAlive_ = settingsButton->LifetimeToken();
  }
  if (soundButton != nullptr) {
    soundButton->onClick.Add(this, &MainScreenWindowView::ToggleSound);
    soundAlive_ = soundButton->LifetimeToken();
  }
}

void MainScreenWindowView::Start() {
  // Without a controller ToggleSound would ignore every tap, so the button is hidden.
  if (soundButton != nullptr && soundController == nullptr) soundButton->gameObject().SetActive(false);
  if (soundController == nullptr) return;
  // The event redraws only when it is raised, so the starting state has to be drawn here.
  ShowSoundState(soundController->IsSoundEnabled());
  // The debug panel may switch it too.
  soundController->onSoundEnabledChanged.Add(this, &MainScreenWindowView::ShowSoundState);
}

void MainScreenWindowView::ToggleSound() {
  if (soundController != nullptr) soundController->SetSoundEnabled(!soundController->IsSoundEnabled());
}

void MainScreenWindowView::ShowSoundState(bool isOn) {
  if (soundIcon != nullptr) soundIcon->SetColor(isOn ? glm::vec4(1.0f) : glm::vec4(1.0f, 1.0f, 1.0f, 0.45f));
  if (soundOffMark != nullptr) soundOffMark->SetActive(!isOn);
}

void MainScreenWindowView::OnDestroy() {
  // At scene teardown the buttons may already be gone.
  if (!playAlive_.expired()) playButton->onClick.Remove(this, &MainScreenWindowView::RaisePlayButtonClick);
  if (!settingsAlive_.expired())
    settingsButton->onClick.Remove(this, &MainScreenWindowView::RaiseSettingsButtonClick);
  if (!soundAlive_.expired()) soundButton->onClick.Remove(this, &MainScreenWindowView::ToggleSound);
  // No lifetime token guards the controller, so it must outlive this view.
  if (soundController != nullptr)
    soundController->onSoundEnabledChanged.Remove(this, &MainScreenWindowView::ShowSoundState);
}

}  // namespace UI::MainScreen
