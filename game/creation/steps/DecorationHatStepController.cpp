/*
 * Connects touch input, the decoration view and the step signals. Holds carry the picked-up
 * button, a lift tests the drop, and the view's events come back as progress and step-finished
 * signals. The pick-up does not pass through here: a press reaches the view directly.
 */
#include "game/creation/steps/DecorationHatStepController.h"

#include "game/creation/view/HatView.h"

namespace Game::Controllers {

void DecorationHatStepController::StartStep(View::HatView& hat) {
  // Preparing precedes the subscriptions so that holds and lifts find the view set up for this
  // hat.
  decorationHatStepView.Preparing(hat.DecorationsDatas(), hat.HatObject());
  Subscribe();
}

void DecorationHatStepController::UpdateProgressBar(float progress) {
  signalsController.InvokeSignal(SignalType::StepProgressBarUpdate, progress);
}

void DecorationHatStepController::FinishStep() {
  // The lift that places the last decoration leads here, so the input subscription is removed from
  // within an input callback.
  Unsubscribe();
  signalsController.InvokeSignal(SignalType::StepFinished);
}

void DecorationHatStepController::Subscribe() {
  playerInput.Subscribe(static_cast<VarnelCommon::PlayerInput::IInputListener&>(*this));
  decorationHatStepView.onUpdateProgress.Add(this, &DecorationHatStepController::UpdateProgressBar);
  decorationHatStepView.onStepFinished.Add(this, &DecorationHatStepController::FinishStep);
}

void DecorationHatStepController::Unsubscribe() {
  playerInput.Unsubscribe(static_cast<VarnelCommon::PlayerInput::IInputListener&>(*this));
  decorationHatStepView.onUpdateProgress.Remove(this, &DecorationHatStepController::UpdateProgressBar);
  decorationHatStepView.onStepFinished.Remove(this, &DecorationHatStepController::FinishStep);
}

void DecorationHatStepController::OnInputHold(glm::vec2 position) {
  decorationHatStepView.MoveImage(position);
}

void DecorationHatStepController::OnInputDrag(glm::vec2 /*offset*/) {}

void DecorationHatStepController::OnInputFinished() {
  decorationHatStepView.CheckIsDecorationReached();
}

}  // namespace Game::Controllers
