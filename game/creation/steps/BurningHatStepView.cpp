#include "game/creation/steps/BurningHatStepView.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/creation/steps/StepEvents.h"

namespace Game::View {

namespace {
constexpr float BURN_DELAY = 0.5f;  // seconds between the trigger and the first colour change
}

BurningHatStepView::BurningHatStepView() {
  onBurnFinished.Add([] {});
  onUpdateProgress.Add([](float) {});
}

void BurningHatStepView::Setup(glm::vec4 paintColor, glm::vec4 burnColorValue,
                               engine::anim::Animator& hatAnimator) {
  startColor = paintColor;
  burnColor = burnColorValue;
  animator = &hatAnimator;
  animatorAlive_ = hatAnimator.LifetimeToken();
}

void BurningHatStepView::StartBurn() {
  if (!IsAnimatorAlive()) {
    engine::Log::Error("BurningHatStepView: StartBurn without a hat animator");
    return;
  }
  // The speed stays as the forming step left it.
  animator->SetEnabled(true);
  animator->SetTrigger("Burning");
  StartRoutine(WaitAndBurn());
}

engine::Routine BurningHatStepView::WaitAndBurn() {
  co_await engine::Seconds{BURN_DELAY};
  isBurning_ = true;
  if (soundController != nullptr) soundController->StartLoop(burnerLoop_, Controllers::Sounds::BURNER);
}

void BurningHatStepView::OnDisable() {
  if (soundController != nullptr) soundController->StopLoop(burnerLoop_);
}

void BurningHatStepView::Update() {
  if (!isBurning_) return;
  if (!IsAnimatorAlive()) {
    isBurning_ = false;  // the hat is gone: nothing left to burn
    if (soundController != nullptr) soundController->StopLoop(burnerLoop_);
    return;
  }
  float t = animator->GetCurrentAnimatorStateInfo(0).normalizedTime;
  // Normalised time runs past 1 in the frame the clip ends; progress stays within 0 to 1.
  float blend = std::clamp(t, 0.0f, 1.0f);
  detail::Raise(onUpdateProgress, blend);
  if (modelDrawer != nullptr) modelDrawer->ClearWithColor(startColor + (burnColor - startColor) * blend);
  if (t < 1.0f) return;
  isBurning_ = false;
  if (soundController != nullptr) soundController->StopLoop(burnerLoop_);
  if (modelDrawer != nullptr) modelDrawer->ClearWithColor(burnColor);
  detail::Raise(onUpdateProgress, 1.0f);
  detail::Raise(onBurnFinished);
}

}  // namespace Game::View
