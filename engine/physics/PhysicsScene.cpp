#include "engine/physics/PhysicsScene.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_inverse.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/MeshBvh.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/detail/TriangleIntersect.h"

namespace engine {

namespace {

bool hitBackfaces = false;

// A world ray seen in a collider's local space. The local direction keeps the world
// direction's length scaled by the transform, so the ray parameter stays the world distance.
struct LocalCast {
  Ray ray;
  glm::mat3 normalToWorld{1.0f};
};

bool ToLocal(const MeshCollider::Placement& placement, const Ray& world, LocalCast& out) {
  if (placement.isFlat) return false;  // a zero scale flattens it to nothing
  out.ray.origin = glm::vec3(placement.toLocal * glm::vec4(world.origin, 1.0f));
  out.ray.direction = glm::mat3(placement.toLocal) * world.direction;
  out.normalToWorld = placement.normalToWorld;
  return detail::IsFinite(out.ray.origin) && detail::IsFinite(out.ray.direction);
}

void ToWorld(MeshCollider& collider, const LocalCast& cast, const Ray& world, const TriangleHit& local,
             RaycastHit& hit) {
  hit.distance = local.t;
  hit.point = world.GetPoint(local.t);
  glm::vec3 n = cast.normalToWorld * local.normal;
  float length = glm::length(n);
  hit.normal = length > 0.0f && std::isfinite(length) ? n / length : local.normal;
  hit.barycentricCoordinate = local.barycentric;
  hit.triangleIndex = local.triangleIndex;
  hit.collider = &collider;
}

// The ray with a unit direction, or false when it has no usable direction or origin.
bool Normalised(const Ray& ray, Ray& out) {
  float length = glm::length(ray.direction);
  if (!(length > 0.0f) || !std::isfinite(length) || !detail::IsFinite(ray.origin)) return false;
  out.origin = ray.origin;
  out.direction = ray.direction / length;
  return true;
}

bool InMask(int layer, int layerMask) {
  return layer >= 0 && layer < 32 && ((static_cast<unsigned>(layerMask) >> layer) & 1u) != 0;
}

// Whether a unit ray meets the box within maxDistance: colliders whose world box it misses
// are passed over before their tree is looked at. `inverse` holds 1 / direction, with no
// infinities.
bool MeetsBox(const Bounds& box, const Ray& ray, const glm::vec3& inverse, float maxDistance) {
  if (box.empty()) return false;
  glm::vec3 t0 = (box.min - ray.origin) * inverse, t1 = (box.max - ray.origin) * inverse;
  glm::vec3 near = glm::min(t0, t1), far = glm::max(t0, t1);
  float in = std::max(std::max(near.x, near.y), std::max(near.z, 0.0f));
  float out = std::min(std::min(far.x, far.y), std::min(far.z, maxDistance));
  return in <= out;
}

glm::vec3 Inverse(const glm::vec3& direction) {
  glm::vec3 inverse;
  for (int axis = 0; axis < 3; ++axis) {
    float d = direction[axis];
    if (std::abs(d) < 1e-30f) d = std::copysign(1e-30f, d);
    inverse[axis] = 1.0f / d;
  }
  return inverse;
}

// The collider's placement when a query takes it: of this engine, on a layer of the mask,
// active and enabled, with its world box met by the ray within maxDistance. The cheap tests
// come first, the box before the walk up the hierarchy for the active flag.
const MeshCollider::Placement* Candidate(MeshCollider& collider, const Engine& engine, int layerMask,
                                         const Ray& ray, const glm::vec3& inverse, float maxDistance) {
  if (!InMask(collider.gameObject().layer(), layerMask) || &collider.engine() != &engine) return nullptr;
  const MeshCollider::Placement* placement = collider.placement();
  if (placement == nullptr || !MeetsBox(placement->bounds, ray, inverse, maxDistance)) return nullptr;
  return collider.isActiveAndEnabled() ? placement : nullptr;
}

// A unit world ray (see Normalised) against one collider.
template <class CastMesh>
bool CastCollider(MeshCollider& collider, const MeshCollider::Placement& placement, const Ray& world,
                  RaycastHit& hit, float maxDistance, CastMesh&& cast) {
  LocalCast local;
  if (!ToLocal(placement, world, local)) return false;
  TriangleQuery query{maxDistance, hitBackfaces};
  TriangleHit triangle;
  if (!cast(local.ray, query, triangle)) return false;
  ToWorld(collider, local, world, triangle, hit);
  return true;
}

bool CastBvh(MeshCollider& collider, const Ray& world, RaycastHit& hit, float maxDistance) {
  const MeshBvh* bvh = collider.bvh();
  const MeshCollider::Placement* placement = collider.placement();
  if (bvh == nullptr || placement == nullptr) return false;
  return CastCollider(collider, *placement, world, hit, maxDistance,
                      [bvh](const Ray& local, const TriangleQuery& query, TriangleHit& triangle) {
                        return bvh->Raycast(local, query, triangle);
                      });
}

}  // namespace

bool PhysicsScene::queriesHitBackfaces() {
  return hitBackfaces;
}

void PhysicsScene::SetQueriesHitBackfaces(bool hit) {
  hitBackfaces = hit;
}

bool RaycastCollider(MeshCollider& collider, const Ray& ray, RaycastHit& hit, float maxDistance) {
  Ray world;
  if (!(maxDistance >= 0.0f) || !Normalised(ray, world)) return false;
  return CastBvh(collider, world, hit, maxDistance);
}

bool RaycastColliderBruteForce(MeshCollider& collider, const Ray& ray, RaycastHit& hit, float maxDistance) {
  const Mesh* mesh = collider.sharedMesh.get();
  const MeshCollider::Placement* placement = collider.placement();
  Ray world;
  if (mesh == nullptr || placement == nullptr || !(maxDistance >= 0.0f) || !Normalised(ray, world))
    return false;
  return CastCollider(collider, *placement, world, hit, maxDistance,
                      [mesh](const Ray& local, const TriangleQuery& query, TriangleHit& triangle) {
                        return RaycastTrianglesBruteForce(*mesh, local, query, triangle);
                      });
}

bool PhysicsScene::Raycast(Engine& engine, const Ray& ray, RaycastHit& hit, float maxDistance,
                           int layerMask) {
  Ray world;
  if (!(maxDistance >= 0.0f) || !Normalised(ray, world)) return false;
  const glm::vec3 inverse = Inverse(world.direction);
  bool found = false;
  float limit = maxDistance;
  for (MeshCollider* collider : MeshCollider::enabledColliders()) {
    if (Candidate(*collider, engine, layerMask, world, inverse, limit) == nullptr) continue;
    RaycastHit candidate;
    if (!CastBvh(*collider, world, candidate, limit)) continue;
    if (found && !(candidate.distance < hit.distance)) continue;  // equal: the one enabled first
    hit = candidate;
    limit = candidate.distance;
    found = true;
  }
  return found;
}

int PhysicsScene::RaycastAll(Engine& engine, const Ray& ray, std::vector<RaycastHit>& hits, float maxDistance,
                             int layerMask) {
  hits.clear();
  Ray world;
  if (!(maxDistance >= 0.0f) || !Normalised(ray, world)) return 0;
  const glm::vec3 inverse = Inverse(world.direction);
  for (MeshCollider* collider : MeshCollider::enabledColliders()) {
    if (Candidate(*collider, engine, layerMask, world, inverse, maxDistance) == nullptr) continue;
    RaycastHit candidate;
    if (CastBvh(*collider, world, candidate, maxDistance)) hits.push_back(candidate);
  }
  std::stable_sort(hits.begin(), hits.end(),
                   [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  return static_cast<int>(hits.size());
}

}  // namespace engine
