/*
 * Turns the creation start and finish signals into triggers on the camera animator, and sends HUD
 * on/off signals back through the same hub.
 */
#include "game/creation/view/CameraMover.h"

namespace Game::View {

void CameraMover::Start() {
  // With no hub nothing is subscribed, and isSubscribed_ stays false, so OnDestroy has nothing to
  // undo.
  if (signalsController == nullptr) return;
  signalsController->onStartCreation.Add(this, &CameraMover::MoveToCreation);
  signalsController->onFinishCreation.Add(this, &CameraMover::MoveToStart);
  // The raw hub pointer cannot show whether the hub still exists; this token lets OnDestroy check
  // before it touches the hub.
  hubAlive_ = signalsController->LifetimeToken();
  isSubscribed_ = true;
}

void CameraMover::OnDestroy() {
  // At scene teardown the hub may be disposed before this object goes.
  if (!isSubscribed_ || hubAlive_.expired()) return;
  signalsController->onStartCreation.Remove(this, &CameraMover::MoveToCreation);
  signalsController->onFinishCreation.Remove(this, &CameraMover::MoveToStart);
  isSubscribed_ = false;
}

void CameraMover::MoveToCreation() {
  if (cameraAnimator != nullptr) cameraAnimator->SetTrigger("Creation");
}

void CameraMover::MoveToStart() {
  if (cameraAnimator != nullptr) cameraAnimator->SetTrigger("Start");
}

void CameraMover::EnableHud() {
  signalsController->InvokeSignal(Controllers::SignalType::SwitchHudState, true);
}

void CameraMover::DisableHud() {
  signalsController->InvokeSignal(Controllers::SignalType::SwitchHudState, false);
}

}  // namespace Game::View
