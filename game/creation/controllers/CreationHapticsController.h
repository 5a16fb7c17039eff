// Haptics of the hat creation, through the player's vibration switch: a light impact when a
// tool starts working on the hat (the first progress of the steaming, cutting, painting or
// forming step since the finger came down) and a success at the end of every step.
#pragma once

#include "app/base/SignalsController.h"
#include "engine/di/Deps.h"
#include "engine/di/Lifecycle.h"
#include "game/creation/controllers/HatCreationController.h"
#include "game/creation/input/IPlayerInput.h"
#include "game/creation/input/InputListeners.h"
#include "modules/services/VibrationController.h"

namespace Game::Controllers {

class CreationHapticsController : public engine::di::IInitializable,
                                  public engine::di::IDisposable,
                                  public VarnelCommon::PlayerInput::IInputFinishedListener {
 public:
  using Deps =
      engine::di::Deps<SignalsController, HatCreationController, VarnelCommon::PlayerInput::IPlayerInput,
                       VarnelCommon::Vibration::VibrationController>;
  CreationHapticsController(SignalsController& signals, HatCreationController& creation,
                            VarnelCommon::PlayerInput::IPlayerInput& input,
                            VarnelCommon::Vibration::VibrationController& vibration);

  void Initialize() override;
  void Dispose() override;
  void OnInputFinished() override;

  // Steps whose tool works on the hat under the finger: steaming to forming.
  static constexpr int FIRST_TOOL_STEP = 1;
  static constexpr int LAST_TOOL_STEP = 4;

 private:
  void OnStepProgress(float progress);
  void OnStepFinished();

  SignalsController& signalsController;
  HatCreationController& hatCreationController;
  VarnelCommon::PlayerInput::IPlayerInput& playerInput;
  VarnelCommon::Vibration::VibrationController& vibrationController;
  bool isWorking = false;  // the tool has touched the hat since the finger came down
};

}  // namespace Game::Controllers
