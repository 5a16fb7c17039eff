/*
 * Looks a mesh up by address and returns the stored tree only while the entry's weak pointer is
 * alive and its version matches. Otherwise it builds a new tree within the call and overwrites the
 * entry.
 */
#include "engine/physics/MeshBvhCache.h"

#include <string>

#include "engine/core/Log.h"

namespace engine {

MeshBvhCache& MeshBvhCache::Shared() {
  static MeshBvhCache cache;
  return cache;
}

std::shared_ptr<const MeshBvh> MeshBvhCache::Get(const std::shared_ptr<const Mesh>& mesh) {
  if (!mesh) return nullptr;
  auto it = entries_.find(mesh.get());
  if (it != entries_.end() && !it->second.mesh.expired() && it->second.version == mesh->version())
    return it->second.bvh;

  // Only an address without an entry triggers the sweep, so erasing cannot invalidate an iterator
  // that is still needed.
  if (it == entries_.end()) DropExpired();
  auto bvh = std::make_shared<const MeshBvh>(*mesh);
  ++buildCount_;
  if (bvh->skippedTriangleCount() > 0)
    Log::Error("MeshCollider: mesh '" + mesh->name() + "': " + std::to_string(bvh->skippedTriangleCount()) +
               " of " + std::to_string(mesh->triangleCount()) +
               " triangles left out (an index past the last vertex or a non-finite corner)");
  entries_[mesh.get()] = Entry{mesh, mesh->version(), bvh};
  return bvh;
}

void MeshBvhCache::DropExpired() {
  for (auto it = entries_.begin(); it != entries_.end();)
    it = it->second.mesh.expired() ? entries_.erase(it) : std::next(it);
}

}  // namespace engine
