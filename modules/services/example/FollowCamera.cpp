/*
 * Puts its object at the target's position plus the offset, at once in Start and by part of the
 * gap in each LateUpdate, then turns it to face the target.
 */
#include "modules/services/example/FollowCamera.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace VarnelCommon::Movement {

void FollowCamera::Start() {
  if (target == nullptr) return;
  transform().SetPosition(target->transform().position() + offset);
  LookAtTarget();
}

void FollowCamera::LateUpdate() {
  if (target == nullptr) return;
  const float dt = engine().time().deltaTime();
  // The exponential keeps the easing independent of frame rate: at followSpeed 4, a 0.1 s step
  // closes 1 - e^-0.4, about 0.33 of the gap, and two 0.05 s steps towards a still target close
  // the same.
  const float share = 1.0f - std::exp(-followSpeed * dt);
  const glm::vec3 wanted = target->transform().position() + offset;
  transform().SetPosition(transform().position() + (wanted - transform().position()) * share);
  LookAtTarget();
}

void FollowCamera::LookAtTarget() {
  const glm::vec3 toTarget = target->transform().position() - transform().position();
  // Normalising a near-zero vector gives no usable direction, so the old rotation stays.
  if (glm::length(toTarget) < 1e-4f) return;
  transform().SetRotation(glm::quatLookAtLH(glm::normalize(toTarget), glm::vec3(0.0f, 1.0f, 0.0f)));
}

}  // namespace VarnelCommon::Movement
