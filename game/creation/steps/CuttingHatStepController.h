// The cutting step: the hat turns while the player holds the tool on it; the view
// fades the normal map and reports; this controller forwards touches, progress and the end.
#pragma once

#include "app/base/SignalsController.h"
#include "engine/di/Deps.h"
#include "game/creation/IStepController.h"
#include "game/creation/input/IPlayerInput.h"
#include "game/creation/steps/CuttingHatStepView.h"
#include "game/creation/tools/RotationController.h"

namespace Game::Controllers {

class CuttingHatStepController : public IStepController, public VarnelCommon::PlayerInput::IInputListener {
 public:
  using Deps = engine::di::Deps<VarnelCommon::PlayerInput::IPlayerInput, SignalsController,
                                View::CuttingHatStepView, RotationController>;
  using Interfaces = engine::di::Interfaces<IStepController, VarnelCommon::PlayerInput::IInputListener>;
  CuttingHatStepController(VarnelCommon::PlayerInput::IPlayerInput& input, SignalsController& signals,
                           View::CuttingHatStepView& view, RotationController& rotation)
      : playerInput(input),
        signalsController(signals),
        cuttingHatStepView(view),
        rotationController(rotation) {}

  void StartStep(View::HatView& hat) override;
  void UpdateProgressBar(float progress) override;
  void FinishStep() override;
  void Subscribe() override;
  void Unsubscribe() override;

  void OnInputHold(glm::vec2 position) override;
  void OnInputDrag(glm::vec2 offset) override;
  void OnInputFinished() override;

 private:
  VarnelCommon::PlayerInput::IPlayerInput& playerInput;
  SignalsController& signalsController;
  View::CuttingHatStepView& cuttingHatStepView;
  RotationController& rotationController;
};

}  // namespace Game::Controllers
