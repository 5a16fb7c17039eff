/*
 * Reads the hit object's details through the collider pointer on each call, so a result with a
 * collider is usable only while that collider lives.
 */
#include "engine/physics/RaycastHit.h"

#include "engine/core/GameObject.h"
#include "engine/physics/MeshCollider.h"

namespace engine {

GameObject* RaycastHit::gameObject() const {
  return collider != nullptr ? &collider->gameObject() : nullptr;
}

Transform* RaycastHit::transform() const {
  return collider != nullptr ? &collider->transform() : nullptr;
}

const std::string& RaycastHit::tag() const {
  // Static because a reference is returned and must outlive the call.
  static const std::string none;
  return collider != nullptr ? collider->gameObject().tag() : none;
}

bool RaycastHit::CompareTag(const std::string& tag) const {
  return collider != nullptr && collider->gameObject().CompareTag(tag);
}

}  // namespace engine
