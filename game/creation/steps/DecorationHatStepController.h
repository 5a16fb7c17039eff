// The decoration step: the player carries each decoration's button onto its spot on the
// hat; this controller forwards resting-finger positions and lifts to the panel's view.
#pragma once

#include "app/base/SignalsController.h"
#include "engine/di/Deps.h"
#include "game/creation/IStepController.h"
#include "game/creation/input/IPlayerInput.h"
#include "game/creation/steps/DecorationHatStepView.h"

namespace Game::Controllers {

class DecorationHatStepController : public IStepController, public VarnelCommon::PlayerInput::IInputListener {
 public:
  using Deps = engine::di::Deps<View::DecorationHatStepView, SignalsController,
                                VarnelCommon::PlayerInput::IPlayerInput>;
  using Interfaces = engine::di::Interfaces<IStepController, VarnelCommon::PlayerInput::IInputListener>;
  DecorationHatStepController(View::DecorationHatStepView& view, SignalsController& signals,
                              VarnelCommon::PlayerInput::IPlayerInput& input)
      : decorationHatStepView(view), signalsController(signals), playerInput(input) {}

  void StartStep(View::HatView& hat) override;
  void UpdateProgressBar(float progress) override;
  void FinishStep() override;
  void Subscribe() override;
  void Unsubscribe() override;

  void OnInputHold(glm::vec2 position) override;
  void OnInputDrag(glm::vec2 offset) override;
  void OnInputFinished() override;

 private:
  View::DecorationHatStepView& decorationHatStepView;
  SignalsController& signalsController;
  VarnelCommon::PlayerInput::IPlayerInput& playerInput;
};

}  // namespace Game::Controllers
