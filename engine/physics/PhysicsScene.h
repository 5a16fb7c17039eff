// Ray casts against the mesh colliders of one engine: the nearest hit, or the nearest hit on
// every collider, filtered by a layer mask with one bit per layer. Layer 2 is the ignore-ray-
// cast layer and is left out of the default mask. A Raycast allocates nothing (once each
// mesh's BVH exists). Depends on core, math and the physics module only.
#pragma once

#include <limits>
#include <vector>

#include "engine/core/Fwd.h"
#include "engine/math/Ray.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class PhysicsScene {
 public:
  static constexpr int IGNORE_RAYCAST_LAYER = 2;
  static constexpr int ALL_LAYERS = ~0;
  static constexpr int DEFAULT_RAYCAST_LAYERS = ~(1 << IGNORE_RAYCAST_LAYER);
  static constexpr float UNLIMITED = std::numeric_limits<float>::infinity();

  // The nearest hit, at most `maxDistance` world units along the ray, on an enabled collider
  // of an active object of `engine` whose layer (0 to 31) is in `layerMask`. The direction is
  // normalised here; a zero or non-finite ray or a negative maxDistance hits nothing. Of two
  // colliders hit at the same distance the one enabled first wins. `hit` is left alone on a miss.
  static bool Raycast(Engine& engine, const Ray& ray, RaycastHit& hit, float maxDistance = UNLIMITED,
                      int layerMask = DEFAULT_RAYCAST_LAYERS);

  // The nearest hit on each collider Raycast would consider, nearest first. `hits` is cleared
  // and refilled (its storage reused); returns their number.
  static int RaycastAll(Engine& engine, const Ray& ray, std::vector<RaycastHit>& hits,
                        float maxDistance = UNLIMITED, int layerMask = DEFAULT_RAYCAST_LAYERS);

  // Engine-wide: whether casts hit triangles from behind too (off: only the side a triangle's
  // winding makes its front, see TriangleQuery).
  static bool queriesHitBackfaces();
  static void SetQueriesHitBackfaces(bool hit);
};

// One collider through its BVH, whatever its enabled state, layer or engine.
bool RaycastCollider(MeshCollider& collider, const Ray& ray, RaycastHit& hit,
                     float maxDistance = PhysicsScene::UNLIMITED);
// The same by testing every triangle of the mesh: the reference for tests and benchmarks.
bool RaycastColliderBruteForce(MeshCollider& collider, const Ray& ray, RaycastHit& hit,
                               float maxDistance = PhysicsScene::UNLIMITED);

}  // namespace engine
