#include "engine/physics/MeshCollider.h"

#include <algorithm>

#include "engine/physics/MeshBvhCache.h"

namespace engine {

namespace {
// Never destroyed, so a collider that outlives static destruction can still unlist itself.
std::vector<MeshCollider*>& Listed() {
  static auto* colliders = new std::vector<MeshCollider*>();
  return *colliders;
}
}  // namespace

MeshCollider::~MeshCollider() {
  Unlist();
}

const std::vector<MeshCollider*>& MeshCollider::enabledColliders() {
  return Listed();
}

void MeshCollider::OnEnable() {
  auto& list = Listed();
  if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void MeshCollider::OnDisable() {
  Unlist();
}

void MeshCollider::OnDestroy() {
  Unlist();
}

void MeshCollider::Unlist() {
  auto& list = Listed();
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

const MeshBvh* MeshCollider::bvh() {
  if (!sharedMesh) {
    bvh_.reset();
    bvhMesh_.reset();
    return nullptr;
  }
  if (!bvh_ || bvhMesh_ != sharedMesh || bvhVersion_ != sharedMesh->version()) {
    bvhMesh_ = sharedMesh;
    bvhVersion_ = sharedMesh->version();
    bvh_ = MeshBvhCache::Shared().Get(bvhMesh_);
  }
  return bvh_.get();
}

}  // namespace engine
