// Forward declarations of the physics module.
#pragma once

namespace engine {
class MeshBvh;
class MeshBvhCache;
class MeshCollider;
class PhysicsScene;
struct RaycastHit;
struct TriangleHit;
}  // namespace engine
