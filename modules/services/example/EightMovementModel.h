// Steers a body like a toy car on a table: a drag sets the input (the screen offset as x and z,
// times the sensitivity), lifting the finger sets it to the constant push; each frame the
// direction turns towards the input, the speed grows by the input's strength, is held under
// maxSpeed by the damping curve and slowed by the drag, and the body moves and faces its way.
#pragma once

#include <glm/glm.hpp>

#include "modules/services/example/BaseMovementModel.h"

namespace VarnelCommon::Movement {

class EightMovementModel : public BaseMovementModel {
 public:
  void Update(float deltaTime) override;

  void OnInputHold(glm::vec2 position) override;
  void OnInputDrag(glm::vec2 offset) override;
  void OnInputFinished() override;

  float speed = 0.0f;                      // world units per second
  glm::vec3 dir{0.0f};                     // unit direction of travel, zero before the first move
  glm::vec3 inputValue{0.0f, 0.0f, 1.0f};  // what the input asks for
};

}  // namespace VarnelCommon::Movement
