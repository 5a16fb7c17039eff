// The main screen's view: the first window of the UI scene, with the Play and settings
// buttons. Their clicks are raised as PlayButtonClick and SettingsButtonClick. Its optional
// versionText shows the application's version (a build setting).
#pragma once

#include <memory>

#include "engine/core/AuthoredData.h"
#include "engine/core/Event.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/windows/BaseWindowView.h"

namespace UI::MainScreen {

class MainScreenWindowView : public Windows::BaseWindowView {
 public:
  MainScreenWindowView();

  void Awake() override;
  void OnDestroy() override;

  static void Describe(engine::FieldList<MainScreenWindowView>& f) {
    f.Add("playButton", &MainScreenWindowView::playButton)
        .Add("settingsButton", &MainScreenWindowView::settingsButton)
        .Add("versionText", &MainScreenWindowView::versionText);
  }

  engine::ui::Button* playButton = nullptr;
  engine::ui::Button* settingsButton = nullptr;
  engine::ui::Text* versionText = nullptr;  // optional; "v<version>"
  engine::Event<> PlayButtonClick;
  engine::Event<> SettingsButtonClick;

 private:
  void RaisePlayButtonClick() { PlayButtonClick.Invoke(); }
  void RaiseSettingsButtonClick() { SettingsButtonClick.Invoke(); }

  std::weak_ptr<const void> playAlive_;  // the buttons listened to, for OnDestroy
  std::weak_ptr<const void> settingsAlive_;
};

}  // namespace UI::MainScreen
