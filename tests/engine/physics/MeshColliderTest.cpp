// Mesh colliders: the object's transform (with parents, non-uniform and mirroring scales)
// applied to ray casts, normals in world space, and the shared BVH cache across mesh
// changes.
#include <gtest/gtest.h>

#include <random>

#include <glm/gtc/quaternion.hpp>

#include "engine/physics/MeshBvhCache.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace engine::testing {
namespace {

using Collider = PhysicsTest;

glm::quat AroundY(float degrees) {
  return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0));
}

// The world point the hit's triangle and weights describe.
glm::vec3 PointFromWeights(const RaycastHit& hit) {
  const Mesh& mesh = *hit.collider->sharedMesh;
  glm::vec3 local{0.0f};
  for (int k = 0; k < 3; ++k)
    local += mesh.vertices[mesh.indices[static_cast<std::size_t>(hit.triangleIndex) * 3 + k]] *
             hit.barycentricCoordinate[k];
  return hit.collider->transform().TransformPoint(local);
}

// The world normal of the hit triangle's front (through the inverse transpose, so a
// mirroring transform keeps the front outside).
glm::vec3 WorldFaceNormal(const RaycastHit& hit) {
  const Mesh& mesh = *hit.collider->sharedMesh;
  const std::size_t first = static_cast<std::size_t>(hit.triangleIndex) * 3;
  glm::vec3 a = mesh.vertices[mesh.indices[first]], b = mesh.vertices[mesh.indices[first + 1]],
            c = mesh.vertices[mesh.indices[first + 2]];
  glm::mat3 normalToWorld = glm::transpose(glm::mat3(hit.collider->transform().worldToLocalMatrix()));
  return glm::normalize(normalToWorld * glm::cross(b - a, c - a));
}

TEST_F(Collider, SeesItsMeshThroughTheTransform) {
  // A unit box stretched to 2 x 1 x 4, turned a quarter about y and moved to x = 10: in the
  // world it spans x 8..12, y -0.5..0.5, z -1..1.
  MeshCollider& box = AddCollider("Box", MakeBox(), {10, 0, 0}, AroundY(90), {2, 1, 4});
  struct Case {
    const char* what;
    Ray ray;
    float distance;
    glm::vec3 normal;
  };
  const Case cases[] = {
      {"along +z", {{10.5f, 0.1f, -10}, {0, 0, 1}}, 9.0f, {0, 0, -1}},
      {"along +x", {{0, 0.2f, 0.3f}, {1, 0, 0}}, 8.0f, {-1, 0, 0}},
      {"along -x", {{20, -0.2f, -0.3f}, {-1, 0, 0}}, 8.0f, {1, 0, 0}},
      {"down", {{9, 5, 0.5f}, {0, -1, 0}}, 4.5f, {0, 1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RaycastHit hit;
    ASSERT_TRUE(RaycastCollider(box, c.ray, hit));
    EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
    EXPECT_NEAR(glm::length(hit.point - c.ray.GetPoint(c.distance)), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::length(hit.normal - c.normal), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::length(PointFromWeights(hit) - hit.point), 0.0f, 1e-4f);
    EXPECT_EQ(hit.collider, &box);
  }
  RaycastHit hit;
  EXPECT_FALSE(RaycastCollider(box, {{10, 0, -10}, {0, 1, 0}}, hit));   // passes beside it
  EXPECT_FALSE(RaycastCollider(box, {{10, 0, -10}, {0, 0, -1}}, hit));  // points away
}

TEST_F(Collider, ParentsTransformsCountAndAgreeWithBruteForce) {
  // A tilted, mirrored and stretched parent above a rotated, scaled child: random rays from
  // outside find the same hits through the BVH and through every triangle, and every hit
  // lies on the surface its triangle and weights describe.
  GameObject& parent = engine.CreateObject("Parent");
  parent.transform().SetPosition({1, -2, 3});
  parent.transform().SetRotation(glm::angleAxis(0.7f, glm::normalize(glm::vec3(1, 2, 0.5f))));
  parent.transform().SetLocalScale({-1.5f, 0.5f, 2.0f});
  MeshCollider& child = AddCollider("Child", MakeSphere(1.0f, 16, 24));
  child.transform().SetParent(&parent.transform(), false);
  child.transform().SetLocalPosition({0.3f, 0.2f, -0.1f});
  child.transform().SetLocalRotation(glm::angleAxis(1.1f, glm::normalize(glm::vec3(0, 1, 1))));
  child.transform().SetLocalScale({1.0f, 2.0f, 0.7f});
  glm::vec3 centre = child.transform().position();

  std::mt19937 rng(99);
  std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
  int hits = 0;
  for (int i = 0; i < 800; ++i) {
    glm::vec3 from = centre + glm::normalize(glm::vec3{unit(rng), unit(rng), unit(rng)} + 1e-3f) * 12.0f;
    glm::vec3 to = centre + glm::vec3{unit(rng), unit(rng), unit(rng)} * 1.5f;
    Ray ray = RayFromTo(from, to);
    RaycastHit fast, slow;
    bool hitFast = RaycastCollider(child, ray, fast);
    ASSERT_EQ(hitFast, RaycastColliderBruteForce(child, ray, slow));
    if (!hitFast) continue;
    ++hits;
    ASSERT_EQ(fast.triangleIndex, slow.triangleIndex);
    ASSERT_FLOAT_EQ(fast.distance, slow.distance);
    ASSERT_NEAR(glm::length(PointFromWeights(fast) - fast.point), 0.0f, 1e-3f);
    // Seen from outside a closed surface the face turns towards the ray (the smoothed normal
    // may lean away at the silhouette).
    ASSERT_LT(glm::dot(WorldFaceNormal(fast), ray.direction), 0.0f);
    ASSERT_NEAR(glm::length(fast.normal), 1.0f, 1e-5f);
  }
  EXPECT_GT(hits, 300);
}

TEST_F(Collider, NormalsFollowNonUniformScaleAsSurfaceNormals) {
  // One triangle in the local plane x + z = 0, its front towards (-1, 0, -1). Stretched 2x in
  // z the world plane is 2x + z = 0, whose normal is (-2, 0, -1): the local normal must go
  // through the inverse transpose, not the plain matrix.
  auto mesh = std::make_shared<Mesh>("slant");
  mesh->vertices = {{0, -1, 0}, {0, 1, 0}, {1, 0, -1}};
  mesh->indices = {0, 1, 2};
  mesh->MarkChanged();
  MeshCollider& collider = AddCollider("Slant", mesh, {}, glm::quat(1, 0, 0, 0), {1, 1, 2});
  glm::vec3 target{0.3f, 0.2f, -0.6f};  // on the world plane 2x + z = 0
  RaycastHit hit;
  ASSERT_TRUE(RaycastCollider(collider, RayFromTo({-3, 0.1f, -3}, target), hit));
  glm::vec3 expected = glm::normalize(glm::vec3(-2, 0, -1));
  EXPECT_NEAR(glm::length(hit.normal - expected), 0.0f, 1e-5f);

  // With corner normals the blend is taken in local space, then carried the same way.
  mesh->normals = {glm::normalize(glm::vec3(-1, -1, -1)), glm::normalize(glm::vec3(-1, 1, -1)),
                   glm::normalize(glm::vec3(-1, 0, -1))};
  mesh->MarkChanged();
  ASSERT_TRUE(RaycastCollider(collider, RayFromTo({-3, 0.1f, -3}, target), hit));
  const glm::vec3& w = hit.barycentricCoordinate;
  glm::vec3 local = mesh->normals[0] * w.x + mesh->normals[1] * w.y + mesh->normals[2] * w.z;
  glm::vec3 world = glm::normalize(glm::vec3(local.x, local.y, local.z / 2.0f));
  EXPECT_NEAR(glm::length(hit.normal - world), 0.0f, 1e-5f);
  EXPECT_GT(hit.normal.y, 0.0f);  // the hit is above the middle: the upper corner's normal leans in
}

TEST_F(Collider, MirroredCollidersStillFaceOutwards) {
  // A mirroring scale flips the winding in the world; the front is still the outside.
  for (glm::vec3 scale : {glm::vec3(-1, 1, 1), glm::vec3(-1, -1, -1), glm::vec3(2, -3, 1)}) {
    SCOPED_TRACE(::testing::Message() << scale.x << " " << scale.y << " " << scale.z);
    MeshCollider& box = AddCollider("Mirrored", MakeBox(), {0, 0, 5}, glm::quat(1, 0, 0, 0), scale);
    RaycastHit hit;
    ASSERT_TRUE(RaycastCollider(box, {{0.1f, 0.1f, 0}, {0, 0, 1}}, hit));
    EXPECT_NEAR(hit.distance, 5.0f - 0.5f * std::abs(scale.z), 1e-5f);
    EXPECT_NEAR(glm::length(hit.normal - glm::vec3(0, 0, -1)), 0.0f, 1e-5f);
  }
}

TEST_F(Collider, FlatOrMeshlessCollidersHitNothing) {
  MeshCollider& flat = AddCollider("Flat", MakeBox(), {0, 0, 5}, glm::quat(1, 0, 0, 0), {1, 0, 1});
  MeshCollider& meshless = AddCollider("Meshless", nullptr, {0, 0, 5});
  RaycastHit hit;
  Ray ray{{0, 0, 0}, {0, 0, 1}};
  EXPECT_FALSE(RaycastCollider(flat, ray, hit));
  EXPECT_FALSE(RaycastColliderBruteForce(flat, ray, hit));
  EXPECT_FALSE(RaycastCollider(meshless, ray, hit));
  EXPECT_FALSE(RaycastColliderBruteForce(meshless, ray, hit));
  EXPECT_EQ(meshless.bvh(), nullptr);
}

TEST_F(Collider, CollidersOfOneMeshShareItsBvhUntilTheMeshChanges) {
  MeshBvhCache& cache = MeshBvhCache::Shared();
  auto mesh = MakeQuad(1.0f);
  MeshCollider& a = AddCollider("A", mesh, {0, 0, 5});
  MeshCollider& b = AddCollider("B", mesh, {0, 0, 8});
  int builds = cache.buildCount();
  RaycastHit hit;
  Ray ray{{0.5f, 0.5f, 0}, {0, 0, 1}};
  for (int i = 0; i < 10; ++i) {
    ASSERT_TRUE(RaycastCollider(a, ray, hit));
    ASSERT_TRUE(RaycastCollider(b, ray, hit));
  }
  EXPECT_EQ(a.bvh(), b.bvh());
  EXPECT_EQ(cache.buildCount(), builds + 1);

  // Move the quad's corner (0.5, 0.5) away: after MarkChanged both colliders see the new shape.
  for (glm::vec3& v : mesh->vertices) v.x -= 3.0f;
  mesh->MarkChanged();
  EXPECT_FALSE(RaycastCollider(a, ray, hit));
  EXPECT_FALSE(RaycastCollider(b, ray, hit));
  ASSERT_TRUE(RaycastCollider(b, {{-2.5f, 0.5f, 0}, {0, 0, 1}}, hit));
  EXPECT_FLOAT_EQ(hit.distance, 8.0f);
  EXPECT_EQ(a.bvh(), b.bvh());
  EXPECT_EQ(cache.buildCount(), builds + 2);

  // Another mesh object gets its own BVH, even one with the same version.
  b.sharedMesh = MakeQuad(1.0f, "other");
  ASSERT_TRUE(RaycastCollider(b, ray, hit));
  EXPECT_NE(a.bvh(), b.bvh());
  EXPECT_EQ(cache.buildCount(), builds + 3);
}

TEST_F(Collider, AMeshCutDownWithoutMarkChangedIsNeverReadPastItsEnd) {
  // The BVH keeps its own copy of what it needs; the stale shape is still hit, and neither
  // the normals nor the corners are looked up in the shrunken mesh.
  auto mesh = MakeSphere(1.0f, 8, 8);
  MeshCollider& collider = AddCollider("Sphere", mesh, {0, 0, 5});
  RaycastHit hit;
  Ray ray{{0.1f, 0.1f, 0}, {0, 0, 1}};
  ASSERT_TRUE(RaycastCollider(collider, ray, hit));
  mesh->vertices.resize(3);
  mesh->normals.clear();
  mesh->indices.resize(3);
  ASSERT_TRUE(RaycastCollider(collider, ray, hit));
  EXPECT_NEAR(hit.distance, 4.0f, 0.1f);
  EXPECT_NEAR(glm::length(hit.normal), 1.0f, 1e-5f);
  EXPECT_FALSE(RaycastColliderBruteForce(collider, ray, hit));  // the reference reads the mesh as it is
}

TEST_F(Collider, BrokenMeshIsReportedOnceAndItsSoundTrianglesStillHit) {
  auto mesh = MakeQuad(1.0f, "torn");
  mesh->indices.insert(mesh->indices.end(), {0, 1, 7});
  MeshCollider& collider = AddCollider("Torn", mesh, {0, 0, 5});
  RaycastHit hit;
  ASSERT_TRUE(RaycastCollider(collider, {{0.5f, 0.5f, 0}, {0, 0, 1}}, hit));
  ASSERT_TRUE(RaycastCollider(collider, {{-0.5f, 0.5f, 0}, {0, 0, 1}}, hit));
  ASSERT_EQ(log.Errors().size(), 1u);
  EXPECT_NE(log.Errors()[0].find("'torn'"), std::string::npos);
  EXPECT_NE(log.Errors()[0].find("1 of 3 triangles"), std::string::npos);
}

}  // namespace
}  // namespace engine::testing
