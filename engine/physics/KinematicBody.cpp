/*
 * Applies requested moves and turns directly to the object's transform. A move is clamped to the
 * area first, and then a downward ray from above the clamped point may replace its height with
 * that of the ground.
 */
#include "engine/physics/KinematicBody.h"

#include <cmath>
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsScene.h"

namespace engine {

namespace {

bool IsFinite(glm::vec3 v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

glm::vec3 KinematicBody::position() const {
  return transform().position();
}

glm::quat KinematicBody::rotation() const {
  return transform().rotation();
}

void KinematicBody::MovePosition(glm::vec3 worldPosition) {
  if (!IsFinite(worldPosition)) return;
  glm::vec3 to = worldPosition;
  // Taking the min and max of the two corners lets them be authored in either order.
  if (isConfined) to = glm::clamp(to, glm::min(areaMin, areaMax), glm::max(areaMin, areaMax));
  isGrounded_ = false;
  if (isStandingOnGround) {
    // With the default height 2 and depth 10, a target at y = 5 is probed from y = 7 over 12
    // units, down to y = -5.
    Ray probe{to + glm::vec3(0.0f, groundProbeHeight, 0.0f), {0.0f, -1.0f, 0.0f}};
    PhysicsScene::RaycastAll(engine(), probe, hits_, groundProbeHeight + groundProbeDepth, groundLayerMask);
    // The first hit outside the body's own hierarchy wins, so this relies on the order of the
    // hits. Without one, the requested height stays.
    for (const RaycastHit& hit : hits_) {
      if (hit.transform()->IsChildOf(transform())) continue;  // the body's own colliders are not its ground
      to.y = hit.point.y;
      isGrounded_ = true;
      break;
    }
  }
  transform().SetPosition(to);
}

void KinematicBody::MoveRotation(glm::quat worldRotation) {
  const float length = glm::length(worldRotation);
  // A quaternion this short cannot be normalised reliably, so the old rotation stays.
  if (!std::isfinite(length) || length < 1e-6f) return;
  transform().SetRotation(worldRotation / length);
}

}  // namespace engine
