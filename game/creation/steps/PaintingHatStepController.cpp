/*
 * Starts the hat turning, gives the view the hat's points, mesh, material and colours, and then
 * listens. A hold passes its position to the view, whose progress and end events return here and
 * go out as signals.
 */
#include "game/creation/steps/PaintingHatStepController.h"

#include "engine/physics/MeshCollider.h"
#include "game/creation/view/HatView.h"

namespace Game::Controllers {

// The view works on hat.controlPoints itself and erases from it, so the hat's list is used up by
// the step.
void PaintingHatStepController::StartStep(View::HatView& hat) {
  rotationController.StartRotate(*hat.HatObject());
  paintingHatStepView.Setup(hat.controlPoints, *hat.HatObject(), hat.MeshRenderer()->material(),
                            hat.MeshCollider()->sharedMesh, hat.PaintingColor(), hat.BurnColor());
  Subscribe();
}

void PaintingHatStepController::UpdateProgressBar(float progress) {
  signalsController.InvokeSignal(SignalType::StepProgressBarUpdate, progress);
}

// Rotation and subscriptions end before the signal, so whatever reacts to StepFinished finds the
// hat free of this step.
void PaintingHatStepController::FinishStep() {
  rotationController.StopRotate();
  Unsubscribe();
  signalsController.InvokeSignal(SignalType::StepFinished);
}

void PaintingHatStepController::Subscribe() {
  paintingHatStepView.onUpdateProgres.Add(this, &PaintingHatStepController::UpdateProgressBar);
  paintingHatStepView.onPaintEnds.Add(this, &PaintingHatStepController::FinishStep);
  playerInput.Subscribe(static_cast<VarnelCommon::PlayerInput::IInputListener&>(*this));
}

void PaintingHatStepController::Unsubscribe() {
  paintingHatStepView.onUpdateProgres.Remove(this, &PaintingHatStepController::UpdateProgressBar);
  paintingHatStepView.onPaintEnds.Remove(this, &PaintingHatStepController::FinishStep);
  playerInput.Unsubscribe(static_cast<VarnelCommon::PlayerInput::IInputListener&>(*this));
}

void PaintingHatStepController::OnInputHold(glm::vec2 position) {
  paintingHatStepView.SetInputPosition(glm::vec3(position, 0.0f));
}

void PaintingHatStepController::OnInputDrag(glm::vec2 /*offset*/) {}

// Lifting the finger does nothing in this step.
void PaintingHatStepController::OnInputFinished() {
  // Ends the tool's contact only; points already covered stay covered and the hat keeps turning.
  paintingHatStepView.StopInstrumentInteracting();
}

}  // namespace Game::Controllers
