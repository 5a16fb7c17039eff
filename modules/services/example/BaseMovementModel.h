// Base of the movement models: the touch input and the settings, injected; the body, given by
// Init. Start subscribes the model to the input as a full listener (hold, drag, lift) and Stop
// unsubscribes it; stopping a model that is not started does nothing.
#pragma once

#include "engine/core/Lifetime.h"
#include "engine/physics/KinematicBody.h"
#include "game/creation/input/IPlayerInput.h"
#include "modules/services/example/IMovementModel.h"
#include "modules/services/example/MovementSettings.h"

namespace VarnelCommon::Movement {

class BaseMovementModel : public IMovementModel, public PlayerInput::IInputListener, public engine::Lifetime {
 public:
  ~BaseMovementModel() override;

  void Inject(PlayerInput::IPlayerInput& playerInput, MovementSettings& movementSettings) {
    input = &playerInput;
    settings = &movementSettings;
  }

  void Init(engine::KinematicBody& body) override { rigidbody = &body; }
  void Start() override;
  void Stop() override;
  // Stops and forgets the input, which is about to go; Start does nothing afterwards.
  void ReleaseInput() {
    Stop();
    input = nullptr;
  }

 protected:
  PlayerInput::IPlayerInput* input = nullptr;
  MovementSettings* settings = nullptr;
  engine::KinematicBody* rigidbody = nullptr;

 private:
  bool isListening_ = false;
};

}  // namespace VarnelCommon::Movement
