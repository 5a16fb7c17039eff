// What a physics ray cast reports: where it met which collider. Depends on core only.
#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/core/Fwd.h"
#include "engine/physics/Fwd.h"

namespace engine {

struct RaycastHit {
  glm::vec3 point{0.0f};   // world space
  glm::vec3 normal{0.0f};  // world space, unit; vertex normals interpolated when the mesh has them
  glm::vec3 barycentricCoordinate{0.0f};  // weights of the hit triangle's three corners
  float distance = 0.0f;                  // world units from the ray's origin
  int triangleIndex = -1;                 // triangle of the collider's mesh (index list position / 3)
  MeshCollider* collider = nullptr;       // null when nothing was hit

  // The collider's scene object and transform (null without a collider).
  GameObject* gameObject() const;
  Transform* transform() const;
  // The collider object's tag; empty without a collider.
  const std::string& tag() const;
  bool CompareTag(const std::string& tag) const;
};

}  // namespace engine
