// Keeps a camera behind a moving target: each frame after everything moved, the camera eases
// towards the target's position plus a fixed world offset and looks at the target.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/AuthoredData.h"
#include "engine/core/Component.h"

namespace VarnelCommon::Movement {

class FollowCamera : public engine::Component {
 public:
  engine::GameObject* target = nullptr;
  glm::vec3 offset{0.0f, 9.0f, -11.0f};  // world units from the target
  float followSpeed = 4.0f;              // share of the way closed per second (exponential)

  static void Describe(engine::FieldList<FollowCamera>& f) {
    f.Add("target", &FollowCamera::target)
        .Add("offset", &FollowCamera::offset)
        .Add("followSpeed", &FollowCamera::followSpeed);
  }

  // Starts in place, looking at the target.
  void Start() override;
  void LateUpdate() override;

 private:
  void LookAtTarget();
};

}  // namespace VarnelCommon::Movement
