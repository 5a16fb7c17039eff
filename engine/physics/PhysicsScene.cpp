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

bool ToLocal(const MeshCollider& collider, const Ray& world, LocalCast& out) {
  glm::mat4 toWorld = collider.transform().localToWorldMatrix();
  float det = glm::determinant(glm::mat3(toWorld));
  if (!(std::abs(det) > 0.0f) || !std::isfinite(det)) return false;  // a zero scale flattens it to nothing
  glm::mat4 toLocal = glm::inverse(toWorld);
  out.ray.origin = glm::vec3(toLocal * glm::vec4(world.origin, 1.0f));
  out.ray.direction = glm::mat3(toLocal) * world.direction;
  out.normalToWorld = glm::transpose(glm::mat3(toLocal));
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

bool Considered(const MeshCollider& collider, const Engine& engine, int layerMask) {
  return &collider.engine() == &engine && collider.isActiveAndEnabled() &&
         InMask(collider.gameObject().layer(), layerMask);
}

template <class CastMesh>
bool CastCollider(MeshCollider& collider, const Ray& ray, RaycastHit& hit, float maxDistance,
                  CastMesh&& cast) {
  Ray world;
  LocalCast local;
  if (!(maxDistance >= 0.0f) || !Normalised(ray, world) || !ToLocal(collider, world, local)) return false;
  TriangleQuery query{maxDistance, hitBackfaces};
  TriangleHit triangle;
  if (!cast(local.ray, query, triangle)) return false;
  ToWorld(collider, local, world, triangle, hit);
  return true;
}

}  // namespace

bool PhysicsScene::queriesHitBackfaces() {
  return hitBackfaces;
}

void PhysicsScene::SetQueriesHitBackfaces(bool hit) {
  hitBackfaces = hit;
}

bool RaycastCollider(MeshCollider& collider, const Ray& ray, RaycastHit& hit, float maxDistance) {
  const MeshBvh* bvh = collider.bvh();
  if (bvh == nullptr) return false;
  return CastCollider(collider, ray, hit, maxDistance,
                      [bvh](const Ray& local, const TriangleQuery& query, TriangleHit& triangle) {
                        return bvh->Raycast(local, query, triangle);
                      });
}

bool RaycastColliderBruteForce(MeshCollider& collider, const Ray& ray, RaycastHit& hit, float maxDistance) {
  const Mesh* mesh = collider.sharedMesh.get();
  if (mesh == nullptr) return false;
  return CastCollider(collider, ray, hit, maxDistance,
                      [mesh](const Ray& local, const TriangleQuery& query, TriangleHit& triangle) {
                        return RaycastTrianglesBruteForce(*mesh, local, query, triangle);
                      });
}

bool PhysicsScene::Raycast(Engine& engine, const Ray& ray, RaycastHit& hit, float maxDistance,
                           int layerMask) {
  bool found = false;
  float limit = maxDistance;
  for (MeshCollider* collider : MeshCollider::enabledColliders()) {
    if (!Considered(*collider, engine, layerMask)) continue;
    RaycastHit candidate;
    if (!RaycastCollider(*collider, ray, candidate, limit)) continue;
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
  for (MeshCollider* collider : MeshCollider::enabledColliders()) {
    if (!Considered(*collider, engine, layerMask)) continue;
    RaycastHit candidate;
    if (RaycastCollider(*collider, ray, candidate, maxDistance)) hits.push_back(candidate);
  }
  std::stable_sort(hits.begin(), hits.end(),
                   [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  return static_cast<int>(hits.size());
}

}  // namespace engine
