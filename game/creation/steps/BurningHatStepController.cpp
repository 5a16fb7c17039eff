/*
 * Links the burning view to the step signals: starting hands over the hat's colours and animator,
 * the view's events come back as progress signals, and its end event closes the step.
 */
#include "game/creation/steps/BurningHatStepController.h"

#include "game/creation/view/HatView.h"

namespace Game::Controllers {

void BurningHatStepController::StartStep(View::HatView& hat) {
  Subscribe();
  // Setup must come before StartBurn, which only logs an error when it has no live animator.
  burningHatStepView.Setup(hat.PaintingColor(), hat.BurnColor(), *hat.Animator());
  burningHatStepView.StartBurn();
}

void BurningHatStepController::UpdateProgressBar(float progress) {
  signalsController.InvokeSignal(SignalType::StepProgressBarUpdate, progress);
}

void BurningHatStepController::FinishStep() {
  // The handlers come off first, so a StepFinished listener that starts this step again at once
  // keeps its new subscriptions.
  Unsubscribe();
  signalsController.InvokeSignal(SignalType::StepFinished);
}

void BurningHatStepController::Subscribe() {
  burningHatStepView.onUpdateProgress.Add(this, &BurningHatStepController::UpdateProgressBar);
  burningHatStepView.onBurnFinished.Add(this, &BurningHatStepController::FinishStep);
}

void BurningHatStepController::Unsubscribe() {
  burningHatStepView.onUpdateProgress.Remove(this, &BurningHatStepController::UpdateProgressBar);
  burningHatStepView.onBurnFinished.Remove(this, &BurningHatStepController::FinishStep);
}

}  // namespace Game::Controllers
