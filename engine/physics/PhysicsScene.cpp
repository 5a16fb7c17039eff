#include "engine/physics/PhysicsScene.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include <glm/gtc/matrix_inverse.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/MeshBvh.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/detail/Float4.h"
#include "engine/physics/detail/TriangleIntersect.h"
#include "engine/render/Mesh.h"

namespace engine {

namespace {

bool hitBackfaces = false;

using Placement = MeshCollider::Placement;

// The ray with a unit direction, or false when it has no usable direction or origin.
bool Normalised(const Ray& ray, Ray& out) {
  float length = glm::length(ray.direction);
  if (!(length > 0.0f) || !std::isfinite(length) || !detail::IsFinite(ray.origin)) return false;
  out.origin = ray.origin;
  out.direction = ray.direction / length;
  return true;
}

// A unit world ray and what every collider's box test shares, each value in four lanes.
struct WorldRay {
  Ray ray;
  detail::Float4 ox, oy, oz;
  detail::Float4 ix, iy, iz;  // 1 / direction, with no infinities
  // Origin and inverse as one row, the fourth lane pairing with the boxes' lane that
  // limits nothing.
  detail::Float4 origin, inverse;
};

bool Prepare(const Ray& ray, WorldRay& out) {
  using detail::Float4;
  const float length = glm::length(ray.direction);
  if (!(length > 0.0f) || !std::isfinite(length) || !detail::IsFinite(ray.origin)) return false;
  out.ray.origin = ray.origin;
  out.ray.direction = ray.direction / length;  // as Normalised does
  // 1 / the unit direction, from the raw one so that it need not wait for the division
  // above; the boxes are padded far beyond the rounding this differs by.
  float inverse[3];
  for (int axis = 0; axis < 3; ++axis) {
    const float d = ray.direction[axis];
    inverse[axis] = length / d;
    if (!(std::abs(inverse[axis]) < 1e30f)) inverse[axis] = std::copysign(1e30f, d);
  }
  out.ox = Float4::Splat(out.ray.origin.x), out.oy = Float4::Splat(out.ray.origin.y),
  out.oz = Float4::Splat(out.ray.origin.z);
  out.ix = Float4::Splat(inverse[0]), out.iy = Float4::Splat(inverse[1]), out.iz = Float4::Splat(inverse[2]);
  alignas(16) const float origin4[4] = {out.ray.origin.x, out.ray.origin.y, out.ray.origin.z, 0.0f};
  alignas(16) const float inverse4[4] = {inverse[0], inverse[1], inverse[2], 1.0f};
  out.origin = Float4::Load(origin4);
  out.inverse = Float4::Load(inverse4);
  return true;
}

bool InMask(int layer, int layerMask) {
  return layer >= 0 && layer < 32 && ((static_cast<unsigned>(layerMask) >> layer) & 1u) != 0;
}

// Whether the ray meets the collider's whole world box within maxDistance, and where it
// enters, for a collider the snapshot below does not hold.
inline bool EntersBox(const Placement& placement, const WorldRay& world, float maxDistance, float& enter) {
  using detail::Float4;
  const Float4 t0 = (Float4::Load(placement.slabMin) - world.origin) * world.inverse;
  const Float4 t1 = (Float4::Load(placement.slabMax) - world.origin) * world.inverse;
  enter = Min(t0, t1).MaxLane();
  return enter <= std::min(Max(t0, t1).MinLane(), maxDistance);
}

// Whether the ray meets one of the collider's root boxes within maxDistance, and where it
// enters the nearest: a collider is passed over before its tree is looked at when the ray
// misses them all, and the others are cast nearest first.
inline bool EntersBoxes(const Placement& placement, const WorldRay& world, float maxDistance, float& enter) {
  using detail::Float4;
  const Float4 x0 = (Float4::Load(placement.childMin[0]) - world.ox) * world.ix,
               x1 = (Float4::Load(placement.childMax[0]) - world.ox) * world.ix;
  const Float4 y0 = (Float4::Load(placement.childMin[1]) - world.oy) * world.iy,
               y1 = (Float4::Load(placement.childMax[1]) - world.oy) * world.iy;
  const Float4 z0 = (Float4::Load(placement.childMin[2]) - world.oz) * world.iz,
               z1 = (Float4::Load(placement.childMax[2]) - world.oz) * world.iz;
  const Float4 in = Max(Max(Min(x0, x1), Min(y0, y1)), Max(Min(z0, z1), Float4::Splat(0.0f)));
  const Float4 out = Min(Min(Max(x0, x1), Max(y0, y1)), Min(Max(z0, z1), Float4::Splat(maxDistance)));
  // The nearest entry over all four boxes: no later than the nearest met one, so still
  // never past a hit.
  enter = in.MinLane();
  return (in <= out).Bits() != 0;
}

// A collider whose whole world box the ray meets. Left uninitialised: a query keeps a batch
// of them on the stack and fills what it takes.
struct Met {
  float enter;  // world distance to that box
  int order;    // place in the enabling order: of two hits at one distance the lower wins
  MeshCollider* collider;
  const Placement* placement;
};

// The world ray in the collider's local space. The local direction keeps the world
// direction's length scaled by the transform, so the ray parameter stays the world distance.
bool ToLocal(const Placement& placement, const Ray& world, Ray& local) {
  if (placement.isFlat) return false;  // a zero scale flattens it to nothing
  local.origin = glm::vec3(placement.toLocal * glm::vec4(world.origin, 1.0f));
  local.direction = glm::mat3(placement.toLocal) * world.direction;
  return detail::IsFinite(local.origin) && detail::IsFinite(local.direction);
}

// A unit world ray against one collider's triangles; the hit is in its local space but for
// t, the world distance.
template <class CastMesh>
bool CastLocal(const Placement& placement, const Ray& world, float maxDistance, TriangleHit& triangle,
               CastMesh&& cast) {
  Ray local;
  if (!ToLocal(placement, world, local)) return false;
  return cast(local, TriangleQuery{maxDistance, hitBackfaces}, triangle);
}

bool CastLocalBvh(const MeshBvh& bvh, const Placement& placement, const Ray& world, float maxDistance,
                  TriangleHit& triangle) {
  return CastLocal(placement, world, maxDistance, triangle,
                   [&bvh](const Ray& local, const TriangleQuery& query, TriangleHit& out) {
                     return bvh.Raycast(local, query, out);
                   });
}

void ToWorld(MeshCollider& collider, const Placement& placement, const Ray& world, const TriangleHit& local,
             RaycastHit& hit) {
  hit.distance = local.t;
  hit.point = world.GetPoint(local.t);
  glm::vec3 n = placement.normalToWorld * local.normal;
  float length = glm::length(n);
  hit.normal = length > 0.0f && std::isfinite(length) ? n / length : local.normal;
  hit.barycentricCoordinate = local.barycentric;
  hit.triangleIndex = local.triangleIndex;
  hit.collider = &collider;
}

// The nearest hit so far of a scene cast.
struct Nearest {
  float limit = 0.0f;  // the hit's distance, or the query's length before one
  TriangleHit triangle;
  Met winner;
  bool found = false;
};

// Casts `count` taken colliders nearest box first, stopping at the first box that begins
// past the nearest hit.
void CastNearestFirst(Met* met, int count, const WorldRay& world, Nearest& nearest) {
  for (int i = 1; i < count; ++i)  // insertion sort: stable, so equal entries keep enabling order
    for (int at = i; at > 0 && met[at - 1].enter > met[at].enter; --at) std::swap(met[at - 1], met[at]);
  for (int i = 0; i < count; ++i) {
    const Met& m = met[i];
    if (m.enter > nearest.limit) break;
    // The root boxes, tested only now: a collider behind the nearest hit never needs them.
    float enter = 0.0f;
    if (!EntersBoxes(*m.placement, world, nearest.limit, enter)) continue;
    const MeshBvh* bvh = m.collider->bvh();  // current: placement() saw to it
    TriangleHit triangle;
    if (bvh == nullptr || !m.collider->isActiveAndEnabled() ||
        !CastLocalBvh(*bvh, *m.placement, world.ray, nearest.limit, triangle))
      continue;
    if (nearest.found &&
        (triangle.t > nearest.limit || (triangle.t == nearest.limit && m.order > nearest.winner.order)))
      continue;  // equal: the one enabled first
    nearest.limit = triangle.t;
    nearest.triangle = triangle;
    nearest.winner = m;
    nearest.found = true;
  }
}

// What scene casts keep from one ray to the next while no collider was listed or unlisted,
// no transform dropped a kept matrix and the query asks for the same engine and layers: the
// placement of each listed collider the query takes, and the whole world boxes four to a
// row, so that one test meets four colliders. A mesh can be swapped or edited and a layer
// changed without a transform moving, so those are checked for every ray. Fixed storage, so
// a cast allocates nothing; with more colliders listed, a cast looks at each as it comes.
class Snapshot {
 public:
  static constexpr std::size_t CAPACITY = 256;
  struct Entry {
    MeshCollider* collider;
    const Mesh* mesh;
    std::uint64_t version;
    int layer;
  };

  // Brings it up to date for a query; false when the colliders do not fit.
  bool Refresh(const Engine& engine, int layerMask) {
    const std::vector<MeshCollider*>& colliders = MeshCollider::enabledColliders();
    if (colliders.size() > CAPACITY) return false;
    if (listing_ == MeshCollider::listingChanges() && drops_ == Transform::keptMatrixDrops() &&
        engine_ == &engine && layerMask_ == layerMask && EntriesCurrent())
      return true;
    count_ = colliders.size();
    bool isKept = true;
    for (std::size_t i = 0; i < count_; ++i) {
      MeshCollider& collider = *colliders[i];
      const GameObject& object = collider.gameObject();
      const Placement* placement = nullptr;
      if (InMask(object.layer(), layerMask) && &object.engine() == &engine) {
        placement = collider.placement();
        if (placement != nullptr && !placement->isCastable) placement = nullptr;
        // A transform under a UI rectangle keeps no matrix: then nothing here can be kept.
        if (placement != nullptr && object.transform().matrixStamp() == 0) isKept = false;
      }
      const Mesh* mesh = collider.sharedMesh.get();
      entries_[i] = Entry{&collider, mesh, mesh != nullptr ? mesh->version() : 0, object.layer()};
      placements_[i] = placement;
      SetLane(i, placement);
    }
    for (std::size_t i = count_; i % 4 != 0; ++i) SetLane(i, nullptr);
    listing_ = MeshCollider::listingChanges();
    drops_ = isKept ? Transform::keptMatrixDrops() : ~std::uint64_t{0};
    engine_ = &engine;
    layerMask_ = layerMask;
    return true;
  }

  std::size_t count() const { return count_; }
  MeshCollider& collider(std::size_t i) const { return *entries_[i].collider; }
  const Placement& placement(std::size_t i) const { return *placements_[i]; }
  // Lanes of the row of colliders 4 * group to 4 * group + 3 the query takes whose whole box
  // the ray meets within maxDistance; `enter` gets where it enters each.
  int Meets(std::size_t group, const WorldRay& world, float maxDistance, float enter[4]) const {
    using detail::Float4;
    const float* row = rows_[group];
    const Float4 x0 = (Float4::Load(row) - world.ox) * world.ix,
                 x1 = (Float4::Load(row + 12) - world.ox) * world.ix;
    const Float4 y0 = (Float4::Load(row + 4) - world.oy) * world.iy,
                 y1 = (Float4::Load(row + 16) - world.oy) * world.iy;
    const Float4 z0 = (Float4::Load(row + 8) - world.oz) * world.iz,
                 z1 = (Float4::Load(row + 20) - world.oz) * world.iz;
    const Float4 in = Max(Max(Min(x0, x1), Min(y0, y1)), Max(Min(z0, z1), Float4::Splat(0.0f)));
    const Float4 out = Min(Min(Max(x0, x1), Max(y0, y1)), Min(Max(z0, z1), Float4::Splat(maxDistance)));
    in.Store(enter);
    return (in <= out).Bits() & taken_[group];
  }

 private:
  void SetLane(std::size_t i, const Placement* placement) {
    float* row = rows_[i / 4];
    const int lane = static_cast<int>(i % 4);
    for (int axis = 0; axis < 3; ++axis) {
      row[axis * 4 + lane] = placement != nullptr ? placement->bounds.min[axis] : 0.0f;
      row[12 + axis * 4 + lane] = placement != nullptr ? placement->bounds.max[axis] : 0.0f;
    }
    const int bit = 1 << lane;
    taken_[i / 4] =
        static_cast<std::uint8_t>(placement != nullptr ? taken_[i / 4] | bit : taken_[i / 4] & ~bit);
  }

  bool EntriesCurrent() const {
    for (std::size_t i = 0; i < count_; ++i) {
      const Entry& e = entries_[i];
      const Mesh* mesh = e.collider->sharedMesh.get();
      if (mesh != e.mesh || (mesh != nullptr && mesh->version() != e.version) ||
          e.collider->gameObject().layer() != e.layer)
        return false;
    }
    return true;
  }

  std::uint64_t listing_ = ~std::uint64_t{0}, drops_ = ~std::uint64_t{0};
  const Engine* engine_ = nullptr;
  int layerMask_ = 0;
  std::size_t count_ = 0;
  Entry entries_[CAPACITY];
  const Placement* placements_[CAPACITY];     // null where the query does not take it
  alignas(16) float rows_[CAPACITY / 4][24];  // min x, y, z then max x, y, z, four lanes each
  std::uint8_t taken_[CAPACITY / 4] = {};     // lanes with a placement
};

Snapshot& SharedSnapshot() {
  static auto* snapshot = new Snapshot();  // never destroyed, as the listing
  return *snapshot;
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
  const Placement* placement = collider.placement();
  const MeshBvh* bvh = collider.bvh();
  TriangleHit triangle;
  if (placement == nullptr || bvh == nullptr || !CastLocalBvh(*bvh, *placement, world, maxDistance, triangle))
    return false;
  ToWorld(collider, *placement, world, triangle, hit);
  return true;
}

bool RaycastColliderBruteForce(MeshCollider& collider, const Ray& ray, RaycastHit& hit, float maxDistance) {
  const Mesh* mesh = collider.sharedMesh.get();
  const Placement* placement = collider.placement();
  Ray world;
  if (mesh == nullptr || placement == nullptr || !(maxDistance >= 0.0f) || !Normalised(ray, world))
    return false;
  TriangleHit triangle;
  if (!CastLocal(*placement, world, maxDistance, triangle,
                 [mesh](const Ray& local, const TriangleQuery& query, TriangleHit& out) {
                   return RaycastTrianglesBruteForce(*mesh, local, query, out);
                 }))
    return false;
  ToWorld(collider, *placement, world, triangle, hit);
  return true;
}

bool PhysicsScene::Raycast(Engine& engine, const Ray& ray, RaycastHit& hit, float maxDistance,
                           int layerMask) {
  WorldRay world;
  if (!(maxDistance >= 0.0f) || !Prepare(ray, world)) return false;
  // Colliders are taken in batches that fit on the stack; each batch is cast nearest box
  // first, so a box that begins past the nearest hit ends the batch.
  constexpr int BATCH = 16;
  Met met[BATCH];
  int count = 0;
  Nearest nearest;
  nearest.limit = maxDistance;
  auto take = [&](MeshCollider& collider, const Placement& placement, std::size_t order, float enter) {
    met[count++] = Met{enter, static_cast<int>(order), &collider, &placement};
    if (count == BATCH) {
      CastNearestFirst(met, count, world, nearest);
      count = 0;
    }
  };
  Snapshot& snapshot = SharedSnapshot();
  if (snapshot.Refresh(engine, layerMask)) {
    for (std::size_t group = 0; group * 4 < snapshot.count(); ++group) {
      float enter[4];
      for (int bits = snapshot.Meets(group, world, nearest.limit, enter); bits != 0; bits &= bits - 1) {
        const int lane = __builtin_ctz(static_cast<unsigned>(bits));
        const std::size_t i = group * 4 + static_cast<std::size_t>(lane);
        take(snapshot.collider(i), snapshot.placement(i), i, enter[lane]);
      }
    }
  } else {
    const std::vector<MeshCollider*>& colliders = MeshCollider::enabledColliders();
    for (std::size_t i = 0; i < colliders.size(); ++i) {
      MeshCollider& collider = *colliders[i];
      const GameObject& object = collider.gameObject();
      if (!InMask(object.layer(), layerMask) || &object.engine() != &engine) continue;
      const Placement* placement = collider.placement();
      float enter = 0.0f;
      if (placement == nullptr || !placement->isCastable ||
          !EntersBox(*placement, world, nearest.limit, enter))
        continue;
      take(collider, *placement, i, enter);
    }
  }
  CastNearestFirst(met, count, world, nearest);
  if (!nearest.found) return false;
  ToWorld(*nearest.winner.collider, *nearest.winner.placement, world.ray, nearest.triangle, hit);
  return true;
}

int PhysicsScene::RaycastAll(Engine& engine, const Ray& ray, std::vector<RaycastHit>& hits, float maxDistance,
                             int layerMask) {
  hits.clear();
  WorldRay world;
  if (!(maxDistance >= 0.0f) || !Prepare(ray, world)) return 0;
  for (MeshCollider* collider : MeshCollider::enabledColliders()) {
    if (!InMask(collider->gameObject().layer(), layerMask) || &collider->gameObject().engine() != &engine)
      continue;
    const Placement* placement = collider->placement();
    float enter = 0.0f;
    if (placement == nullptr || !placement->isCastable ||
        !EntersBoxes(*placement, world, maxDistance, enter) || !collider->isActiveAndEnabled())
      continue;
    const MeshBvh* bvh = collider->bvh();
    TriangleHit triangle;
    if (bvh == nullptr || !CastLocalBvh(*bvh, *placement, world.ray, maxDistance, triangle)) continue;
    hits.emplace_back();
    ToWorld(*collider, *placement, world.ray, triangle, hits.back());
  }
  std::stable_sort(hits.begin(), hits.end(),
                   [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  return static_cast<int>(hits.size());
}

}  // namespace engine
