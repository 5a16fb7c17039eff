/*
 * Turns holds over the hat into cutting work and shows it as a fading normal map. Setup stores the
 * material, colours the particles and shows the tool; holds that hit the hat then add work until
 * maxTime is reached, when the tool is hidden and the end is raised.
 */
#include "game/creation/steps/CuttingHatStepView.h"

#include "engine/core/Engine.h"
#include "game/creation/steps/StepEvents.h"

namespace Game::View {

CuttingHatStepView::CuttingHatStepView() {
  onCuttingFinished.Add([] {});
  onUpdateProgres.Add([](float) {});
}

void CuttingHatStepView::Setup(std::shared_ptr<engine::Material> hatMaterial) {
  hatMaterial_ = std::move(hatMaterial);
  if (instrumentView == nullptr) return;
  if (hatMaterial_ != nullptr)
    instrumentView->SetParticlesColor(hatMaterial_->GetColor("_Color"), hatMaterial_->GetColor("_ColorBack"));
  instrumentView->Enable();
}

void CuttingHatStepView::MoveSteamerOnSurface(glm::vec3 inputPos) {
  if (instrumentView == nullptr) return;
  glm::vec3 hit = instrumentView->MoveSteamerOnSurface(inputPos);
  // A zero vector counts as a miss, so such a hold adds no work.
  if (hit == glm::vec3(0.0f)) return;
  StartInstrumentInteracting();
  ChangeNormalMapStrength();
}

void CuttingHatStepView::ChangeNormalMapStrength() {
  detail::Raise(onUpdateProgres, currentTime_ / maxTime);
  // One fixed step per hold, so the work needed does not depend on the frame rate.
  currentTime_ += engine().time().fixedDeltaTime();
  // After 4 of the 10 seconds the intensity is 1 - 4 / 10 = 0.6.
  if (hatMaterial_ != nullptr) hatMaterial_->SetFloat("_NormalIntensity", 1.0f - currentTime_ / maxTime);
  if (currentTime_ < maxTime) return;
  // The last step can overshoot maxTime, which would leave the intensity slightly below zero.
  if (hatMaterial_ != nullptr) hatMaterial_->SetFloat("_NormalIntensity", 0.0f);
  detail::Raise(onUpdateProgres, 1.0f);
  if (instrumentView != nullptr) instrumentView->Disable();
  detail::Raise(onCuttingFinished);
  currentTime_ = 0.0f;
}




}  // namespace Game::View
