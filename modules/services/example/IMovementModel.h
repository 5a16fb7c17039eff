// A way of driving a body from the touch input: given its body once, started and stopped with
// the input, advanced every frame.
#pragma once

namespace engine {
class KinematicBody;
}

namespace VarnelCommon::Movement {

class IMovementModel {
 public:
  virtual ~IMovementModel() = default;
  virtual void Init(engine::KinematicBody& rigidbody) = 0;
  // Listens to the touch input from now on.
  virtual void Start() = 0;
  // Moves the body by one frame of `deltaTime` seconds.
  virtual void Update(float deltaTime) = 0;
  // Stops listening.
  virtual void Stop() = 0;
};

}  // namespace VarnelCommon::Movement
