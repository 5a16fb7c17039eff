// The painting step: the hat turns while the player holds the brush on it; the view
// paints and counts the control points; this controller forwards touches, progress and the end.
#pragma once

#include "app/base/SignalsController.h"
#include "engine/di/Deps.h"
#include "game/creation/IStepController.h"
#include "game/creation/input/IPlayerInput.h"
#include "game/creation/steps/PaintingHatStepView.h"
#include "game/creation/tools/RotationController.h"

namespace Game::Controllers {

class PaintingHatStepController : public IStepController, public VarnelCommon::PlayerInput::IInputListener {
 public:
  using Deps = engine::di::Deps<View::PaintingHatStepView, SignalsController,
                                VarnelCommon::PlayerInput::IPlayerInput, RotationController>;
  using Interfaces = engine::di::Interfaces<IStepController, VarnelCommon::PlayerInput::IInputListener>;
  PaintingHatStepController(View::PaintingHatStepView& view, SignalsController& signals,
                            VarnelCommon::PlayerInput::IPlayerInput& input, RotationController& rotation)
      : paintingHatStepView(view),
        signalsController(signals),
        playerInput(input),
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
  View::PaintingHatStepView& paintingHatStepView;
  SignalsController& signalsController;
  VarnelCommon::PlayerInput::IPlayerInput& playerInput;
  RotationController& rotationController;
};

}  // namespace Game::Controllers
