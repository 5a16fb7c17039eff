// The forming step: turns the hat to its presentation angle, then (only then) listens to
// touches; the view plays the bending animation while the tool rests on the hat.
#pragma once

#include "app/base/SignalsController.h"
#include "engine/di/Deps.h"
#include "game/creation/IStepController.h"
#include "game/creation/input/IPlayerInput.h"
#include "game/creation/steps/FormingHatStepView.h"

namespace Game::Controllers {

class FormingHatStepController : public IStepController, public VarnelCommon::PlayerInput::IInputListener {
 public:
  using Deps =
      engine::di::Deps<View::FormingHatStepView, SignalsController, VarnelCommon::PlayerInput::IPlayerInput>;
  using Interfaces = engine::di::Interfaces<IStepController, VarnelCommon::PlayerInput::IInputListener>;
  FormingHatStepController(View::FormingHatStepView& view, SignalsController& signals,
                           VarnelCommon::PlayerInput::IPlayerInput& input)
      : formingHatStepView(view), signalsController(signals), playerInput(input) {}

  void StartStep(View::HatView& hat) override;
  void UpdateProgressBar(float progress) override;
  void FinishStep() override;
  void Subscribe() override;
  void Unsubscribe() override;

  void OnInputHold(glm::vec2 position) override;
  void OnInputDrag(glm::vec2 offset) override;
  void OnInputFinished() override;

 private:
  // Runs when the turn to the forming angle has completed.
  void BeginForming(View::HatView& hat);

  View::FormingHatStepView& formingHatStepView;
  SignalsController& signalsController;
  VarnelCommon::PlayerInput::IPlayerInput& playerInput;
};

}  // namespace Game::Controllers
