/*
 * Turns step signals and the end of a touch into vibrations. Progress signals may arrive many
 * times during one stroke, so isWorking lets the first one through and holds back the rest until
 * the finger lifts or the step ends.
 */
#include "game/creation/controllers/CreationHapticsController.h"

namespace Game::Controllers {

CreationHapticsController::CreationHapticsController(SignalsController& signals,
                                                     HatCreationController& creation,
                                                     VarnelCommon::PlayerInput::IPlayerInput& input,
                                                     VarnelCommon::Vibration::VibrationController& vibration)
    : signalsController(signals),
      hatCreationController(creation),
      playerInput(input),
      vibrationController(vibration) {}

void CreationHapticsController::Initialize() {
  signalsController.onStepProgressUpdate.Add(this, &CreationHapticsController::OnStepProgress);
  signalsController.onFinishStep.Add(this, &CreationHapticsController::OnStepFinished);
  // The cast names the listener interface to subscribe as; Dispose has to use the same one to undo
  // it.
  playerInput.Subscribe(static_cast<VarnelCommon::PlayerInput::IInputFinishedListener&>(*this));
}

void CreationHapticsController::Dispose() {
  signalsController.onStepProgressUpdate.Remove(this, &CreationHapticsController::OnStepProgress);
  signalsController.onFinishStep.Remove(this, &CreationHapticsController::OnStepFinished);
  playerInput.Unsubscribe(static_cast<VarnelCommon::PlayerInput::IInputFinishedListener&>(*this));
}

void CreationHapticsController::OnInputFinished() {
  isWorking = false;
}

void CreationHapticsController::OnStepProgress(float /*progress*/) {
  const int step = hatCreationController.currentIndex;
  // Index 0 (preparing) and indexes 5 and 6 (burning and decoration) give no impact here.
  if (isWorking || step < FIRST_TOOL_STEP || step > LAST_TOOL_STEP) return;
  isWorking = true;
  vibrationController.PlayVibration(engine::HapticType::LightImpact, true);
}

// Doesn't read currentIndex, which HatCreationController advances on the same signal, so the order
// of the two listeners doesn't matter.
void CreationHapticsController::OnStepFinished() {
  isWorking = false;
  vibrationController.PlayVibration(engine::HapticType::Success, true);
}

}  // namespace Game::Controllers
