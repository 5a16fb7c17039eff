#include "game/creation/view/PreparingHatStepView.h"

namespace Game::View {

PreparingHatStepView::PreparingHatStepView() {
  onProgressUpdate.Add([](float) {});
  onStepFinished.Add([] {});
}

void PreparingHatStepView::StartStep(engine::anim::Animator& hatAnimator) {
  animator = &hatAnimator;
  animatorAlive_ = hatAnimator.LifetimeToken();
  animator->SetTrigger("Falling");
  isPreparing = true;
}

void PreparingHatStepView::Update() {
  if (!isPreparing) return;
  // A hat destroyed while falling ends the watch: nothing is left to finish.
  if (animatorAlive_.expired()) {
    isPreparing = false;
    animator = nullptr;
    return;
  }
  if (animator->GetCurrentAnimatorStateInfo(0).normalizedTime >= 1.0f) {
    isPreparing = false;
    onStepFinished.Invoke();
  }
}

}  // namespace Game::View
