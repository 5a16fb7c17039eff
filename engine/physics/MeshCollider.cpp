/*
 * Keeps one list of enabled colliders and, in each collider, the mesh's tree and its placement in
 * the world. Enabling adds to the list, while disabling, destroying and destruction remove from
 * it, and real changes move a counter that lets readers spot a stale copy. A changed tree zeroes
 * the placement stamp, which makes RefreshPlacement work out the boxes and matrices again.
 */
#include "engine/physics/MeshCollider.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Transform.h"
#include "engine/physics/MeshBvhCache.h"

namespace engine {

namespace {
// The world box around a local box's eight corners.
Bounds ToWorld(const Bounds& local, const glm::mat4& toWorld) {
  Bounds world;
  for (int corner = 0; corner < 8; ++corner) {
    // Each bit of the number picks max over min on one axis: corner 5 (binary 101) is max x, min
    // y, max z.
    glm::vec3 c{(corner & 1) ? local.max.x : local.min.x, (corner & 2) ? local.max.y : local.min.y,
                (corner & 4) ? local.max.z : local.min.z};
    world.Encapsulate(glm::vec3(toWorld * glm::vec4(c, 1.0f)));
  }
  return world;
}

std::uint64_t listingChangeCount = 0;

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

std::uint64_t MeshCollider::listingChanges() {
  return listingChangeCount;
}

void MeshCollider::OnEnable() {
  auto& list = Listed();
  if (std::find(list.begin(), list.end(), this) != list.end()) return;
  list.push_back(this);
  ++listingChangeCount;
}

void MeshCollider::OnDisable() {
  Unlist();
}

void MeshCollider::OnDestroy() {
  Unlist();
}

void MeshCollider::Unlist() {
  auto& list = Listed();
  auto end = std::remove(list.begin(), list.end(), this);
  // Not listed, so the counter stays put: OnDisable, OnDestroy and the destructor in a row count
  // as one change.
  if (end == list.end()) return;
  list.erase(end, list.end());
  ++listingChangeCount;
}

const MeshBvh* MeshCollider::RefreshBvh() {
  if (!sharedMesh) {
    bvh_.reset();
    bvhMesh_.reset();
    placementStamp_ = 0;
    return nullptr;
  }
  if (!bvh_ || bvhMesh_ != sharedMesh || bvhVersion_ != sharedMesh->version()) {
    bvhMesh_ = sharedMesh;
    bvhVersion_ = sharedMesh->version();
    bvh_ = MeshBvhCache::Shared().Get(bvhMesh_);
    placementStamp_ = 0;  // the placement belonged to the old tree
  }
  return bvh_.get();
}

const MeshCollider::Placement* MeshCollider::RefreshPlacement() {
  const MeshBvh* tree = bvh();
  if (tree == nullptr) return nullptr;
  const Transform& t = transform();
  const std::uint64_t stamp = t.matrixStamp();
  // A stamp of 0 means the transform keeps no matrix, so it never matches and the placement is
  // worked out on every call.
  if (stamp != 0 && stamp == placementStamp_ && tree == placementBvh_) return &placement_;
  const glm::mat4 toWorld = t.localToWorldMatrix();
  Placement p;
  float det = glm::determinant(glm::mat3(toWorld));
  // Written as a negated comparison so that a NaN determinant also counts as flat.
  p.isFlat = !(std::abs(det) > 0.0f) || !std::isfinite(det);
  if (!p.isFlat) {
    p.toLocal = t.worldToLocalMatrix();
    // The inverse transpose keeps normals perpendicular under uneven scale, but not unit length:
    // scale (2, 1, 1) turns (1, 1, 0) into (0.5, 1, 0).
    p.normalToWorld = glm::transpose(glm::mat3(p.toLocal));
  }
  const Bounds& local = tree->bounds();
  if (!local.empty()) {
    p.bounds = ToWorld(local, toWorld);
    // Rounding of the corners' products, and of the local ray the BVH sees, stays far inside this.
    glm::vec3 largest = glm::max(glm::abs(p.bounds.min), glm::abs(p.bounds.max));
    // A box from (0, 0, 0) to (3, 4, 0) gets 5 * 1e-4 + 4 * 1e-5 = 0.00054; the second term grows
    // with distance from the world origin.
    float pad = glm::length(p.bounds.max - p.bounds.min) * 1e-4f +
                std::max(std::max(largest.x, largest.y), largest.z) * 1e-5f;
    p.bounds.min -= glm::vec3(pad);
    p.bounds.max += glm::vec3(pad);
    for (int axis = 0; axis < 3; ++axis) {
      p.slabMin[axis] = p.bounds.min[axis];
      p.slabMax[axis] = p.bounds.max[axis];
    }
    p.slabMax[3] = std::numeric_limits<float>::infinity();
    const int children = tree->rootChildCount();
    for (int lane = 0; lane < 4; ++lane) {
      Bounds child = ToWorld(tree->RootChildBounds(lane < children ? lane : 0), toWorld);
      for (int axis = 0; axis < 3; ++axis) {
        p.childMin[axis][lane] = child.min[axis] - pad;
        p.childMax[axis][lane] = child.max[axis] + pad;
      }
    }
    p.isCastable = !p.isFlat && children > 0;
  }
  placement_ = p;
  placementStamp_ = stamp;
  placementBvh_ = tree;
  return &placement_;
}

}  // namespace engine
