// A kinematic body: a scene object that code moves and turns (MovePosition, MoveRotation), never
// forces or collisions. Moves apply at once to the object's transform. Optionally the body is
// kept inside an axis-aligned world box and stands on the mesh colliders below it (a ray cast
// down from above its position, ignoring its own colliders). Depends on core and the physics
// scene's ray casts.
#pragma once

#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/AuthoredData.h"
#include "engine/core/Component.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class KinematicBody : public Component {
 public:
  bool isConfined = false;          // keep the position within [areaMin, areaMax]
  glm::vec3 areaMin{-10.0f};        // world units
  glm::vec3 areaMax{10.0f};         // world units
  bool isStandingOnGround = false;  // put the body on the collider below it after each move
  float groundProbeHeight = 2.0f;   // world units above the body the probe starts from
  float groundProbeDepth = 10.0f;   // world units below the body the probe reaches
  int groundLayerMask = ~(1 << 2);  // layers that count as ground (not ignore-ray-cast)

  static void Describe(FieldList<KinematicBody>& f) {
    f.Add("isConfined", &KinematicBody::isConfined)
        .Add("areaMin", &KinematicBody::areaMin)
        .Add("areaMax", &KinematicBody::areaMax)
        .Add("isStandingOnGround", &KinematicBody::isStandingOnGround)
        .Add("groundProbeHeight", &KinematicBody::groundProbeHeight)
        .Add("groundProbeDepth", &KinematicBody::groundProbeDepth)
        .Add("groundLayerMask", &KinematicBody::groundLayerMask);
  }

  // The body's world position and rotation (those of its transform).
  glm::vec3 position() const;
  glm::quat rotation() const;
  // Whether the last move found ground below (always false unless isStandingOnGround).
  bool isGrounded() const { return isGrounded_; }

  // Moves the body to `worldPosition`, kept within the area and put on the ground as set; a
  // non-finite position is ignored.
  void MovePosition(glm::vec3 worldPosition);
  // Turns the body to `worldRotation` (normalised); a non-finite or zero rotation is ignored.
  void MoveRotation(glm::quat worldRotation);

  bool IsPassive() const override { return true; }

 private:
  bool isGrounded_ = false;
  std::vector<RaycastHit> hits_;  // the ground probe's, storage reused
};

}  // namespace engine
