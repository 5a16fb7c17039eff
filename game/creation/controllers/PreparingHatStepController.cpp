/*
 * Links the step's view to the signals hub: between start and finish, the view's progress and
 * finish events are passed on as hub signals.
 */
#include "game/creation/controllers/PreparingHatStepController.h"

#include "game/creation/view/HatView.h"

namespace Game::Controllers {

void PreparingHatStepController::StartStep(View::HatView& hat) {
  // Subscribes before the view starts, so that an event raised during its start still arrives.
  Subscribe();
  preparingHatStepView.StartStep(*hat.Animator());
}

void PreparingHatStepController::UpdateProgressBar(float progress) {
  signalsController.InvokeSignal(SignalType::StepProgressBarUpdate, progress);
}

void PreparingHatStepController::FinishStep() {
  // Leaves the view's events first, so listeners to the finish signal find this step already
  // detached.
  Unsubscribe();
  signalsController.InvokeSignal(SignalType::StepFinished);
}

void PreparingHatStepController::Subscribe() {
  preparingHatStepView.onProgressUpdate.Add(this, &PreparingHatStepController::UpdateProgressBar);
  preparingHatStepView.onStepFinished.Add(this, &PreparingHatStepController::FinishStep);
}

void PreparingHatStepController::Unsubscribe() {
  preparingHatStepView.onProgressUpdate.Remove(this, &PreparingHatStepController::UpdateProgressBar);
  preparingHatStepView.onStepFinished.Remove(this, &PreparingHatStepController::FinishStep);
}

}  // namespace Game::Controllers
