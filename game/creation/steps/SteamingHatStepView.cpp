/*
 * Straightens the hat bone by bone: a hold that hits the hat takes the bones near the contact off
 * the list and starts a tween of each to zero local rotation. The shrinking list is both the work
 * left and the measure of progress, and its emptying ends the step.
 */
#include "game/creation/steps/SteamingHatStepView.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/tween/TransformTweens.h"
#include "game/creation/steps/StepEvents.h"

namespace Game::View {

namespace {
constexpr float BONE_TURN_DURATION = 1.0f;  // seconds
}

SteamingHatStepView::SteamingHatStepView() {
  onSteamFinished.Add([] {});
  onUpdateProgres.Add([](float) {});
}

void SteamingHatStepView::Setup(std::vector<engine::GameObject*>& bones, engine::anim::Animator& animator) {
  bones_ = &bones;
  animator_ = &animator;
  // The animator's lifetime stands for the hat's and guards the borrowed bone list, which must not
  // be read after the hat is gone.
  hatAlive_ = animator.LifetimeToken();
  maxBonesCount_ = static_cast<float>(bones.size());
  // The bones are posed by the steamer from now on, not by the animation.
  animator.SetEnabled(false);
  if (instrumentView != nullptr) instrumentView->Enable();
}

void SteamingHatStepView::MoveSteamerOnSurface(glm::vec3 inputPos) {
  if (instrumentView == nullptr) return;
  glm::vec3 hit = instrumentView->MoveSteamerOnSurface(inputPos);
  if (hit == glm::vec3(0.0f)) return;
  StartInstrumentInteracting();
  RotateNearestBones(hit);
}

void SteamingHatStepView::RotateNearestBones(glm::vec3 pos) {
  if (!IsHatAlive()) return;
  std::vector<engine::GameObject*>& bones = *bones_;
  // A hat without bones counts as fully steamed rather than reporting 0 / 0.
  float progress =
      maxBonesCount_ > 0.0f ? (maxBonesCount_ - static_cast<float>(bones.size())) / maxBonesCount_ : 1.0f;
  // Sent before this hold removes its bones: with 8 at the start and 6 left it reports (8 - 6) / 8
  // = 0.25, and bones reached now show in the next report.
  detail::Raise(onUpdateProgres, progress);

  engine::tween::TweenManager& tweens = engine().tweens();
  std::erase_if(bones, [&](engine::GameObject* bone) {
    if (bone == nullptr) return true;  // nothing left to straighten
    if (glm::distance(bone->transform().position(), pos) >= minDistance) return false;
    // The bone leaves the list as its turn starts, so later holds near it do not start a second
    // one.
    engine::tween::LocalRotate(tweens, bone->transform(), glm::vec3(0.0f), BONE_TURN_DURATION);
    return true;
  });

  // The last bones get no further hold to report them, hence the explicit 1.
  if (bones.empty()) {
    detail::Raise(onUpdateProgres, 1.0f);
    if (instrumentView != nullptr) instrumentView->Disable();
    detail::Raise(onSteamFinished);
  }
}




}  // namespace Game::View
