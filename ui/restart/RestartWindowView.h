// The restart window's view: the authored header and hint, the restart and continue
// buttons. A tap on the window outside the buttons counts as restart.
#pragma once

#include <memory>

#include "engine/core/AuthoredData.h"
#include "engine/core/Event.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Text.h"
#include "ui/windows/BaseWindowView.h"

namespace UI::Restart {

class RestartWindowView : public Windows::BaseWindowView, public engine::ui::IPointerClickHandler {
 public:
  RestartWindowView();

  void Awake() override;
  void OnDestroy() override;
  void OnPointerClick(engine::ui::PointerEventData& data) override;

  static void Describe(engine::FieldList<RestartWindowView>& f) {
    f.Add("header", &RestartWindowView::header)
        .Add("tapToRestartLabel", &RestartWindowView::tapToRestartLabel)
        .Add("restartButton", &RestartWindowView::restartButton)
        .Add("continueButton", &RestartWindowView::continueButton);
  }

  engine::ui::Text* header = nullptr;             // authored text, never changed
  engine::ui::Text* tapToRestartLabel = nullptr;  // authored text, never changed
  engine::ui::Button* restartButton = nullptr;
  engine::ui::Button* continueButton = nullptr;
  engine::Event<> RestartButtonListener;
  engine::Event<> ContinueButtonListener;

 private:
  void RaiseRestart() { RestartButtonListener.Invoke(); }
  void RaiseContinue() { ContinueButtonListener.Invoke(); }

  std::weak_ptr<const void> restartAlive_;  // the buttons listened to, for OnDestroy
  std::weak_ptr<const void> continueAlive_;
};

}  // namespace UI::Restart
