// The BVHs of the meshes that colliders use: one per mesh, for the mesh's current version,
// shared by every collider of that mesh and built again after the mesh changes
// (Mesh::MarkChanged). Entries of meshes that are gone are dropped. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/physics/MeshBvh.h"

namespace engine {

class MeshBvhCache {
 public:
  // The cache every collider uses.
  static MeshBvhCache& Shared();

  // The BVH of `mesh` as it is now: built on first use and whenever its version changed.
  std::shared_ptr<const MeshBvh> Get(const std::shared_ptr<const Mesh>& mesh);

  // BVHs built so far (a test sees that casts reuse them).
  int buildCount() const { return buildCount_; }
  std::size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    std::weak_ptr<const Mesh> mesh;  // expired once the mesh is gone: a new mesh at its address is not it
    std::uint64_t version = 0;
    std::shared_ptr<const MeshBvh> bvh;
  };
  void DropExpired();

  std::unordered_map<const Mesh*, Entry> entries_;
  int buildCount_ = 0;
};

}  // namespace engine
