// The burning step: no touch; the view plays the burning animation and turns the painted
// texture to the burn colour; this controller forwards progress and the end.
#pragma once

#include "app/base/SignalsController.h"
#include "engine/di/Deps.h"
#include "game/creation/IStepController.h"
#include "game/creation/steps/BurningHatStepView.h"

namespace Game::Controllers {

class BurningHatStepController : public IStepController {
 public:
  using Deps = engine::di::Deps<View::BurningHatStepView, SignalsController>;
  using Interfaces = engine::di::Interfaces<IStepController>;
  BurningHatStepController(View::BurningHatStepView& view, SignalsController& signals)
      : burningHatStepView(view), signalsController(signals) {}

  void StartStep(View::HatView& hat) override;
  void UpdateProgressBar(float progress) override;
  void FinishStep() override;
  void Subscribe() override;
  void Unsubscribe() override;

 private:
  View::BurningHatStepView& burningHatStepView;
  SignalsController& signalsController;
};

}  // namespace Game::Controllers
