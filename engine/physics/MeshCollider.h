// A collider made of a mesh's triangles, in its object's local space: ray casts see the mesh
// through the object's transform (translation, rotation, non-uniform scale). The triangle
// BVH comes from the shared cache, one per mesh version. While enabled on an active object
// the collider is listed for its engine's PhysicsScene queries. Depends on core and the
// render Mesh; never on rendering itself.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/AuthoredData.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Bounds.h"
#include "engine/physics/MeshBvh.h"
#include "engine/render/Mesh.h"

namespace engine {

class MeshCollider : public Component {
 public:
  ~MeshCollider() override;

  std::shared_ptr<Mesh> sharedMesh;  // null: the collider is hit by nothing

  static void Describe(FieldList<MeshCollider>& f) { f.Add("mesh", &MeshCollider::sharedMesh); }

  // The BVH of the mesh's current version (null without a mesh); fetched again from the
  // cache when the mesh or its version changed since the last call.
  const MeshBvh* bvh() {
    if (bvh_ && sharedMesh && bvhMesh_ == sharedMesh && bvhVersion_ == sharedMesh->version())
      return bvh_.get();
    return RefreshBvh();
  }

  // Where the collider is in the world, worked out once per world matrix and BVH.
  struct Placement {
    Bounds bounds;  // the BVH's box in world space, a little larger so that it never clips a hit
    // The world boxes of the BVH root's children, padded as bounds is, side by side for one
    // four-wide slab test (rows x, y, z; lanes past the last child repeat the first). Every
    // hit lies in one of them, so a scene query passes over a collider whose root boxes the
    // ray misses before it sets up a cast. Meaningful only where isCastable.
    alignas(16) float childMin[3][4] = {};
    alignas(16) float childMax[3][4] = {};
    // bounds as four-wide rows (x, y, z, then a lane that limits nothing: 0 and infinity).
    alignas(16) float slabMin[4] = {};
    alignas(16) float slabMax[4] = {};
    glm::mat4 toLocal{1.0f};
    glm::mat3 normalToWorld{1.0f};
    bool isFlat = true;       // a zero or non-finite scale: hit by nothing
    bool isCastable = false;  // not flat, and the box holds a triangle
  };
  // Null without a mesh. Scene queries ask this of every listed collider per ray, so the
  // check that nothing changed is kept inline and touches only the mesh and the transform.
  const Placement* placement() {
    const Mesh* mesh = sharedMesh.get();
    if (mesh != nullptr && mesh == bvhMesh_.get() && bvhVersion_ == mesh->version() && placementStamp_ != 0 &&
        gameObject().transform().matrixStamp() == placementStamp_)
      return &placement_;  // the same mesh version, so the same BVH: a new one clears the stamp
    return RefreshPlacement();
  }

  // Colliders listed for queries: enabled, on active objects, in enabling order, of every
  // engine (each query keeps its own engine's).
  static const std::vector<MeshCollider*>& enabledColliders();
  // Grows whenever a collider is listed or unlisted.
  static std::uint64_t listingChanges();

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  bool IsPassive() const override { return true; }

 private:
  void Unlist();
  const MeshBvh* RefreshBvh();
  const Placement* RefreshPlacement();

  std::shared_ptr<const MeshBvh> bvh_;
  std::shared_ptr<const Mesh> bvhMesh_;  // the mesh bvh_ was built from, held so its address stays its own
  std::uint64_t bvhVersion_ = 0;
  Placement placement_;
  std::uint64_t placementStamp_ = 0;       // the transform's matrix stamp placement_ was made at
  const MeshBvh* placementBvh_ = nullptr;  // and the BVH
};

}  // namespace engine
