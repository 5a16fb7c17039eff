/*
 * Passes clicks on the buttons and on the window itself to the two listener events. Awake
 * subscribes to the buttons that are set and keeps their lifetime tokens, which OnDestroy checks
 * before it unsubscribes.
 */
#include "ui/restart/RestartWindowView.h"

#include "engine/core/Log.h"

namespace UI::Restart {

RestartWindowView::RestartWindowView() {
  RestartButtonListener.Add([] {});
  ContinueButtonListener.Add([] {});
}

void RestartWindowView::Awake() {
  if (restartButton == nullptr || continueButton == nullptr)
    engine::Log::Error("RestartWindowView: the restart and continue buttons must both be set");
  // A button left unset keeps an empty token, so OnDestroy skips it.
  if (restartButton != nullptr) {
    restartButton->onClick.Add(this, &RestartWindowView::RaiseRestart);
    restartAlive_ = restartButton->LifetimeToken();
  }
  if (continueButton != nullptr) {
    continueButton->onClick.Add(this, &RestartWindowView::RaiseContinue);
    continueAlive_ = continueButton->LifetimeToken();
  }
}

void RestartWindowView::OnDestroy() {
  // At scene teardown the buttons may already be gone.
  if (!restartAlive_.expired()) restartButton->onClick.Remove(this, &RestartWindowView::RaiseRestart);
  if (!continueAlive_.expired()) continueButton->onClick.Remove(this, &RestartWindowView::RaiseContinue);
}

// Raises the same event as the restart button, so listeners cannot tell the two apart.
void RestartWindowView::OnPointerClick(engine::ui::PointerEventData&) {
  RestartButtonListener.Invoke();
}

}  // namespace UI::Restart
