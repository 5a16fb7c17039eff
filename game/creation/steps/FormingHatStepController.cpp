/*
 * Turns the hat to its forming angle first and, when that tween completes, hands the hat's
 * animator to the view, subscribes and shows the tool. From then on holds go down to the view,
 * while its progress and finish events come back here and leave as signals. Subscribe and
 * Unsubscribe mirror each other, so a handler added in one has to be removed in the other.
 */
#include "game/creation/steps/FormingHatStepController.h"

#include "engine/core/Engine.h"
#include "engine/tween/TransformTweens.h"
#include "game/creation/view/HatView.h"

namespace Game::Controllers {

namespace {
constexpr float TURN_DURATION = 0.5f;  // seconds to the forming angle
}

void FormingHatStepController::StartStep(View::HatView& hat) {
  engine::Transform& t = hat.HatObject()->transform();
  // Linked to the hat: a hat destroyed while turning never begins forming.
  engine::tween::Linked(hat.engine().tweens().RotateEuler([&t] { return t.eulerAngles(); },
                                                          [&t](glm::vec3 v) { t.SetEulerAngles(v); },
                                                          hat.FormingAngle(), TURN_DURATION),
                        t)
      .SetLink(hat.LifetimeToken())
      .OnComplete([this, &hat] { BeginForming(hat); });
}

// Setup leaves the animation paused, so showing the tool does not bend the hat yet; the first hold
// that hits it does.
void FormingHatStepController::BeginForming(View::HatView& hat) {
  formingHatStepView.Setup(*hat.Animator());
  Subscribe();
  if (formingHatStepView.instrumentView != nullptr) formingHatStepView.instrumentView->Enable();
}

void FormingHatStepController::UpdateProgressBar(float progress) {
  signalsController.InvokeSignal(SignalType::StepProgressBarUpdate, progress);
}

// Reached from the view's onStepFinished, in the middle of a hold. Unsubscribing comes before the
// signal, so a handler that starts another step does not find this one still listening.
void FormingHatStepController::FinishStep() {
  Unsubscribe();
  if (formingHatStepView.instrumentView != nullptr) formingHatStepView.instrumentView->Disable();
  signalsController.InvokeSignal(SignalType::StepFinished);
}

void FormingHatStepController::Subscribe() {
  playerInput.Subscribe(static_cast<VarnelCommon::PlayerInput::IInputListener&>(*this));
  formingHatStepView.onUpdateProgres.Add(this, &FormingHatStepController::UpdateProgressBar);
  formingHatStepView.onStepFinished.Add(this, &FormingHatStepController::FinishStep);
}

void FormingHatStepController::Unsubscribe() {
  playerInput.Unsubscribe(static_cast<VarnelCommon::PlayerInput::IInputListener&>(*this));
  formingHatStepView.onUpdateProgres.Remove(this, &FormingHatStepController::UpdateProgressBar);
  formingHatStepView.onStepFinished.Remove(this, &FormingHatStepController::FinishStep);
}

void FormingHatStepController::OnInputHold(glm::vec2 position) {
  formingHatStepView.MoveSteamerOnSurface(glm::vec3(position, 0.0f));
}

void FormingHatStepController::OnInputDrag(glm::vec2 /*offset*/) {}

// Pauses the bending where it stands; the next hold on the hat carries on from there.
void FormingHatStepController::OnInputFinished() {
  formingHatStepView.StopAnim();
}

}  // namespace Game::Controllers
