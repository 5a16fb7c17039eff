/*
 * Lets the player steam the hat while it turns: holds go to the view, and the view's progress and
 * finish events come back and leave as signals. The step starts by handing over the hat's bones
 * and animator, and ends by undoing the subscriptions and the rotation.
 */
#include "game/creation/steps/SteamingHatStepController.h"

#include "game/creation/view/HatView.h"

namespace Game::Controllers {

void SteamingHatStepController::StartStep(View::HatView& hat) {
  // Setup precedes Subscribe, so the first hold already finds the bone list in place.
  steamingHatStepView.Setup(hat.bones, *hat.Animator());
  Subscribe();
  rotationController.StartRotate(*hat.HatObject());
}

void SteamingHatStepController::UpdateProgressBar(float progress) {
  signalsController.InvokeSignal(SignalType::StepProgressBarUpdate, progress);
}

void SteamingHatStepController::FinishStep() {
  // Listening and turning stop before the signal, so a step started in answer to it does not
  // overlap with this one.
  Unsubscribe();
  rotationController.StopRotate();
  signalsController.InvokeSignal(SignalType::StepFinished);
}

void SteamingHatStepController::Subscribe() {
  steamingHatStepView.onUpdateProgres.Add(this, &SteamingHatStepController::UpdateProgressBar);
  steamingHatStepView.onSteamFinished.Add(this, &SteamingHatStepController::FinishStep);
  playerInput.Subscribe(static_cast<VarnelCommon::PlayerInput::IInputListener&>(*this));
}

void SteamingHatStepController::Unsubscribe() {
  steamingHatStepView.onUpdateProgres.Remove(this, &SteamingHatStepController::UpdateProgressBar);
  steamingHatStepView.onSteamFinished.Remove(this, &SteamingHatStepController::FinishStep);
  playerInput.Unsubscribe(static_cast<VarnelCommon::PlayerInput::IInputListener&>(*this));
}

void SteamingHatStepController::OnInputHold(glm::vec2 position) {
  steamingHatStepView.MoveSteamerOnSurface(glm::vec3(position, 0.0f));
}

void SteamingHatStepController::OnInputDrag(glm::vec2 /*offset*/) {}

void SteamingHatStepController::OnInputFinished() {
  steamingHatStepView.StopInstrumentInteracting();
}

}  // namespace Game::Controllers
