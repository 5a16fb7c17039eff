/*
 * Ties the playback of the hat's animation to the tool's contact: a hold on the hat runs it at
 * speed 1, a miss or a lifted finger sets it to 0. Setup must come first, because holds are
 * ignored until it has supplied a live animator.
 */
#include "game/creation/steps/FormingHatStepView.h"

#include <algorithm>

#include "game/creation/steps/StepEvents.h"

namespace Game::View {

FormingHatStepView::FormingHatStepView() {
  onStepFinished.Add([] {});
  onUpdateProgres.Add([](float) {});
}

void FormingHatStepView::Setup(engine::anim::Animator& hatAnimator) {
  animator = &hatAnimator;
  animatorAlive_ = hatAnimator.LifetimeToken();
  // The steaming step left the animator off.
  animator->SetEnabled(true);
  animator->SetTrigger("Bending");
  StopAnim();
}

void FormingHatStepView::StopAnim() {
  if (IsAnimatorAlive()) animator->SetSpeed(0.0f);
  StopInstrumentInteracting();
}

void FormingHatStepView::MoveSteamerOnSurface(glm::vec3 inputPos) {
  if (instrumentView == nullptr || !IsAnimatorAlive()) return;
  glm::vec3 hit = instrumentView->MoveSteamerOnSurface(inputPos);
  // The zero vector is the tool's answer for a miss, not a place on the hat.
  if (hit == glm::vec3(0.0f)) {
    StopAnim();
    return;
  }
  StartInstrumentInteracting();
  // Normalised time runs past 1 in the frame the clip ends; progress stays within 0 to 1.
  detail::Raise(onUpdateProgres, std::clamp(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f, 1.0f));
  animator->SetSpeed(1.0f);
  // At normalised time 0.4 the step goes on; at 1.02 it reports 1 and finishes.
  if (animator->GetCurrentAnimatorStateInfo(0).normalizedTime >= 1.0f) {
    detail::Raise(onUpdateProgres, 1.0f);
    detail::Raise(onStepFinished);
  }
}




}  // namespace Game::View
