// The main screen's view: the first window of the UI scene, with the Play and settings
// buttons. Their clicks are raised as PlayButtonClick and SettingsButtonClick. Its optional
// versionText shows the application's version (a build setting); its optional sound button
// turns the player's sound switch over and shows it (a note, crossed out when off).
#pragma once

#include <memory>

#include "app/base/SoundController.h"
#include "engine/core/AuthoredData.h"
#include "engine/core/Event.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/windows/BaseWindowView.h"

namespace UI::MainScreen {

class MainScreenWindowView : public Windows::BaseWindowView {
 public:
  MainScreenWindowView();

  void Construct(Game::Controllers::SoundController* sounds) { soundController = sounds; }
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  static void Describe(engine::FieldList<MainScreenWindowView>& f) {
    f.Add("playButton", &MainScreenWindowView::playButton)
        .Add("settingsButton", &MainScreenWindowView::settingsButton)
        .Add("versionText", &MainScreenWindowView::versionText)
        .Add("soundButton", &MainScreenWindowView::soundButton)
        .Add("soundIcon", &MainScreenWindowView::soundIcon)
        .Add("soundOffMark", &MainScreenWindowView::soundOffMark);
  }

  engine::ui::Button* playButton = nullptr;
  engine::ui::Button* settingsButton = nullptr;
  engine::ui::Text* versionText = nullptr;     // optional; "v<version>"
  engine::ui::Button* soundButton = nullptr;   // optional, with the two below
  engine::ui::Text* soundIcon = nullptr;       // dimmed while the sound is off
  engine::GameObject* soundOffMark = nullptr;  // shown while the sound is off
  engine::Event<> PlayButtonClick;
  engine::Event<> SettingsButtonClick;

 private:
  void RaisePlayButtonClick() { PlayButtonClick.Invoke(); }
  void RaiseSettingsButtonClick() { SettingsButtonClick.Invoke(); }
  void ToggleSound();
  void ShowSoundState(bool isOn);

  Game::Controllers::SoundController* soundController = nullptr;
  std::weak_ptr<const void> soundAlive_;

  std::weak_ptr<const void> playAlive_;  // the buttons listened to, for OnDestroy
  std::weak_ptr<const void> settingsAlive_;
};

}  // namespace UI::MainScreen
