// The preparing step: the hat falls into place by its own animation; no input, no progress.
#pragma once

#include "app/base/SignalsController.h"
#include "engine/di/Deps.h"
#include "game/creation/IStepController.h"
#include "game/creation/view/PreparingHatStepView.h"

namespace Game::Controllers {

class PreparingHatStepController : public IStepController {
 public:
  using Deps = engine::di::Deps<SignalsController, View::PreparingHatStepView>;
  using Interfaces = engine::di::Interfaces<IStepController>;
  PreparingHatStepController(SignalsController& signals, View::PreparingHatStepView& view)
      : signalsController(signals), preparingHatStepView(view) {}

  void StartStep(View::HatView& hat) override;
  void UpdateProgressBar(float progress) override;
  void FinishStep() override;
  void Subscribe() override;
  void Unsubscribe() override;

 private:
  SignalsController& signalsController;
  View::PreparingHatStepView& preparingHatStepView;
};

}  // namespace Game::Controllers
