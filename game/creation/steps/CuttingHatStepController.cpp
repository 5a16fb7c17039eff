/*
 * Routes resting touches to the cutting view while the rotation controller turns the hat, and
 * passes the view's events on as signals. The hold that completes the work leads from the view
 * straight back into FinishStep, which stops the turning and ends the step.
 */
#include "game/creation/steps/CuttingHatStepController.h"

#include "game/creation/view/HatView.h"

namespace Game::Controllers {

void CuttingHatStepController::StartStep(View::HatView& hat) {
  rotationController.StartRotate(*hat.HatObject());
  // The view receives the material before the subscriptions open, so the first hold already works
  // on this hat.
  cuttingHatStepView.Setup(hat.MeshRenderer()->material());
  Subscribe();
}

void CuttingHatStepController::UpdateProgressBar(float progress) {
  signalsController.InvokeSignal(SignalType::StepProgressBarUpdate, progress);
}

void CuttingHatStepController::FinishStep() {
  rotationController.StopRotate();
  signalsController.InvokeSignal(SignalType::StepFinished);
  Unsubscribe();
}

void CuttingHatStepController::Subscribe() {
  cuttingHatStepView.onUpdateProgres.Add(this, &CuttingHatStepController::UpdateProgressBar);
  cuttingHatStepView.onCuttingFinished.Add(this, &CuttingHatStepController::FinishStep);
  playerInput.Subscribe(static_cast<VarnelCommon::PlayerInput::IInputListener&>(*this));
}

void CuttingHatStepController::Unsubscribe() {
  cuttingHatStepView.onUpdateProgres.Remove(this, &CuttingHatStepController::UpdateProgressBar);
  cuttingHatStepView.onCuttingFinished.Remove(this, &CuttingHatStepController::FinishStep);
  playerInput.Unsubscribe(static_cast<VarnelCommon::PlayerInput::IInputListener&>(*this));
}

void CuttingHatStepController::OnInputHold(glm::vec2 position) {
  cuttingHatStepView.MoveSteamerOnSurface(glm::vec3(position, 0.0f));
}

// Movement does no cutting; the body exists because IInputListener requires it.
void CuttingHatStepController::OnInputDrag(glm::vec2 /*offset*/) {}

void CuttingHatStepController::OnInputFinished() {
  cuttingHatStepView.StopInstrumentInteracting();
}

}  // namespace Game::Controllers
