// The triangle BVH: single-triangle cases, agreement with the brute-force loop on random
// meshes and rays, ray length, back faces and meshes with broken data.
#include <gtest/gtest.h>

#include <limits>
#include <random>

#include "engine/physics/MeshBvh.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace engine::testing {
namespace {

constexpr float INF = std::numeric_limits<float>::infinity();

// One triangle a = (0,0,0), b = (0,1,0), c = (1,0,0) in z = 0, front towards -z.
std::shared_ptr<Mesh> OneTriangle() {
  auto mesh = std::make_shared<Mesh>("one");
  mesh->vertices = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}};
  mesh->indices = {0, 1, 2};
  mesh->MarkChanged();
  return mesh;
}

TEST(MeshBvh, SingleTriangleCases) {
  auto mesh = OneTriangle();
  MeshBvh bvh(*mesh);
  struct Case {
    const char* what;
    Ray ray;
    float maxT;
    bool backfaces;
    bool hits;
    float t;
  };
  const Case cases[] = {
      {"straight at the front", {{0.25f, 0.25f, -2}, {0, 0, 1}}, INF, false, true, 2.0f},
      {"an unnormalised direction gives t in its units",
       {{0.25f, 0.25f, -2}, {0, 0, 4}},
       INF,
       false,
       true,
       0.5f},
      {"at a corner", {{0, 0, -1}, {0, 0, 1}}, INF, false, true, 1.0f},
      {"on the short edge", {{0, 0.5f, -1}, {0, 0, 1}}, INF, false, true, 1.0f},
      {"just outside the long edge", {{0.5f, 0.5001f, -1}, {0, 0, 1}}, INF, false, false, 0},
      {"pointing away", {{0.25f, 0.25f, -2}, {0, 0, -1}}, INF, false, false, 0},
      {"parallel to the plane", {{-1, 0.25f, 0}, {1, 0, 0}}, INF, true, false, 0},
      {"from behind, back faces off", {{0.25f, 0.25f, 2}, {0, 0, -1}}, INF, false, false, 0},
      {"from behind, back faces on", {{0.25f, 0.25f, 2}, {0, 0, -1}}, INF, true, true, 2.0f},
      {"ends exactly at the surface", {{0.25f, 0.25f, -2}, {0, 0, 1}}, 2.0f, false, true, 2.0f},
      {"ends short of the surface", {{0.25f, 0.25f, -2}, {0, 0, 1}}, 1.999f, false, false, 0},
      {"starts on the surface", {{0.25f, 0.25f, 0}, {0, 0, 1}}, INF, false, true, 0.0f},
      {"negative length", {{0.25f, 0.25f, -2}, {0, 0, 1}}, -1.0f, false, false, 0},
      {"NaN length", {{0.25f, 0.25f, -2}, {0, 0, 1}}, std::nanf(""), false, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TriangleHit hit, reference;
    TriangleQuery query{c.maxT, c.backfaces};
    ASSERT_EQ(bvh.Raycast(c.ray, query, hit), c.hits);
    ASSERT_EQ(RaycastTrianglesBruteForce(*mesh, c.ray, query, reference), c.hits);
    if (!c.hits) continue;
    EXPECT_FLOAT_EQ(hit.t, c.t);
    EXPECT_EQ(hit.triangleIndex, 0);
    glm::vec3 point = c.ray.GetPoint(hit.t);
    glm::vec3 fromWeights = mesh->vertices[0] * hit.barycentric.x + mesh->vertices[1] * hit.barycentric.y +
                            mesh->vertices[2] * hit.barycentric.z;
    EXPECT_NEAR(glm::length(point - fromWeights), 0.0f, 1e-5f);
    EXPECT_NEAR(hit.barycentric.x + hit.barycentric.y + hit.barycentric.z, 1.0f, 1e-6f);
    EXPECT_EQ(hit.normal, glm::vec3(0, 0, -1));  // the face normal: the mesh has no normals
  }
}

// Checks the BVH against the brute-force loop for many rays; both use the same triangle
// test, so hits must agree exactly.
void ExpectSameAsBruteForce(const Mesh& mesh, std::mt19937& rng, int rays, bool backfaces, int& hitCount) {
  MeshBvh bvh(mesh);
  std::uniform_real_distribution<float> length(0.5f, 6.0f);
  for (int i = 0; i < rays; ++i) {
    Ray ray = RandomRay(rng, mesh);
    TriangleQuery query{i % 3 == 0 ? length(rng) : INF, backfaces};
    TriangleHit fast, slow;
    bool hitFast = bvh.Raycast(ray, query, fast);
    bool hitSlow = RaycastTrianglesBruteForce(mesh, ray, query, slow);
    ASSERT_EQ(hitFast, hitSlow) << "ray " << i;
    if (!hitFast) continue;
    ++hitCount;
    ASSERT_EQ(fast.triangleIndex, slow.triangleIndex)
        << "ray " << i << " t " << fast.t << " vs " << slow.t << " from " << ray.origin.x << ","
        << ray.origin.y << "," << ray.origin.z << " dir " << ray.direction.x << "," << ray.direction.y << ","
        << ray.direction.z;
    ASSERT_EQ(fast.t, slow.t) << "ray " << i;
    ASSERT_EQ(fast.barycentric, slow.barycentric) << "ray " << i;
    // The hit lies on its triangle: a sliver must not report a point somewhere else.
    glm::vec3 onTriangle{0.0f};
    for (int k = 0; k < 3; ++k)
      onTriangle += mesh.vertices[mesh.indices[static_cast<std::size_t>(fast.triangleIndex) * 3 + k]] *
                    fast.barycentric[k];
    ASSERT_NEAR(glm::length(ray.GetPoint(fast.t) - onTriangle), 0.0f, 1e-4f) << "ray " << i;
    ASSERT_NEAR(glm::length(fast.normal - slow.normal), 0.0f, 1e-6f) << "ray " << i;
  }
}

TEST(MeshBvh, AgreesWithBruteForceOnRandomSoups) {
  std::mt19937 rng(20240611);
  int hits = 0;
  for (int triangles : {1, 3, 17, 200, 2000}) {
    SCOPED_TRACE(triangles);
    auto mesh = MakeSoup(rng, triangles);
    ExpectSameAsBruteForce(*mesh, rng, 400, false, hits);
    ExpectSameAsBruteForce(*mesh, rng, 400, true, hits);
  }
  EXPECT_GT(hits, 800);  // the rays really met the meshes
}

TEST(MeshBvh, AgreesWithBruteForceOnClosedAndGridMeshes) {
  std::mt19937 rng(7);
  int hits = 0;
  ExpectSameAsBruteForce(*MakeSphere(1.0f, 24, 48), rng, 1000, false, hits);
  ExpectSameAsBruteForce(*MakeBox(glm::vec3(0.9f, 0.3f, 0.6f)), rng, 1500, true, hits);
  // A flat grid of axis-aligned squares: boxes with no thickness, many shared edges.
  auto grid = std::make_shared<Mesh>("grid");
  for (int y = 0; y <= 20; ++y)
    for (int x = 0; x <= 20; ++x) grid->vertices.push_back({x * 0.1f - 1.0f, 0.0f, y * 0.1f - 1.0f});
  for (std::uint32_t y = 0; y < 20; ++y)
    for (std::uint32_t x = 0; x < 20; ++x) {
      std::uint32_t a = y * 21 + x;
      for (std::uint32_t k : {a, a + 21, a + 22, a, a + 22, a + 1}) grid->indices.push_back(k);
    }
  grid->MarkChanged();
  ExpectSameAsBruteForce(*grid, rng, 1500, true, hits);
  EXPECT_GT(hits, 1500);
}

TEST(MeshBvh, RaysThroughSharedCornersAndEdgesOfClosedMeshesNeverSlipThrough) {
  // Aimed exactly at every corner and edge midpoint, from outside and at several slants, a
  // ray always meets one of the triangles there.
  for (const auto& mesh :
       {MakeSphere(1.0f, 8, 8), MakeSphere(2.5f, 9, 13), MakeBox(glm::vec3(0.5f, 1.0f, 2.0f))}) {
    SCOPED_TRACE(mesh->name() + " " + std::to_string(mesh->triangleCount()));
    MeshBvh bvh(*mesh);
    std::vector<glm::vec3> targets = mesh->vertices;
    for (std::size_t i = 0; i + 2 < mesh->indices.size(); i += 3)
      for (int k = 0; k < 3; ++k)
        targets.push_back(
            (mesh->vertices[mesh->indices[i + k]] + mesh->vertices[mesh->indices[i + (k + 1) % 3]]) * 0.5f);
    int misses = 0;
    for (const glm::vec3& target : targets)
      for (glm::vec3 slant : {glm::vec3(0.0f), glm::vec3(0.3f, 0.1f, -0.2f), glm::vec3(-0.1f, 0.4f, 0.25f)}) {
        glm::vec3 outward = glm::normalize(target + slant * glm::length(target));
        Ray ray = RayFromTo(target + outward * 10.0f, target);
        TriangleHit hit;
        if (!bvh.Raycast(ray, {}, hit)) ++misses;
      }
    EXPECT_EQ(misses, 0);
  }
}

TEST(MeshBvh, NearestOfStackedTrianglesAndTiesGoToTheLowerIndex) {
  // Three copies of one square at z = 2, 1 (twice): the nearest is at z = 1, and of the two
  // copies there the one listed first.
  auto mesh = std::make_shared<Mesh>("stack");
  for (float z : {2.0f, 1.0f, 1.0f}) {
    auto base = static_cast<std::uint32_t>(mesh->vertices.size());
    for (glm::vec3 p : {glm::vec3(-1, -1, z), glm::vec3(-1, 1, z), glm::vec3(1, 1, z), glm::vec3(1, -1, z)})
      mesh->vertices.push_back(p);
    for (std::uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) mesh->indices.push_back(base + k);
  }
  mesh->MarkChanged();
  MeshBvh bvh(*mesh);
  TriangleHit hit;
  ASSERT_TRUE(bvh.Raycast({{0.3f, -0.6f, -5}, {0, 0, 1}}, {}, hit));
  EXPECT_FLOAT_EQ(hit.t, 6.0f);
  EXPECT_EQ(hit.triangleIndex, 3);  // second square, its second triangle
  // Bounded short of z = 1 it sees nothing; from between the planes it sees z = 2.
  EXPECT_FALSE(bvh.Raycast({{0.3f, -0.6f, -5}, {0, 0, 1}}, {5.5f, false}, hit));
  ASSERT_TRUE(bvh.Raycast({{0.3f, -0.6f, 1.5f}, {0, 0, 1}}, {}, hit));
  EXPECT_EQ(hit.triangleIndex, 1);
}

TEST(MeshBvh, InterpolatesCornerNormals) {
  auto mesh = OneTriangle();
  mesh->normals = {glm::normalize(glm::vec3(0, 0, -1)), glm::normalize(glm::vec3(0, 1, -1)),
                   glm::normalize(glm::vec3(1, 0, -1))};
  mesh->MarkChanged();
  MeshBvh bvh(*mesh);
  TriangleHit hit;
  ASSERT_TRUE(bvh.Raycast({{0.2f, 0.3f, -1}, {0, 0, 1}}, {}, hit));
  glm::vec3 expected =
      glm::normalize(mesh->normals[0] * hit.barycentric.x + mesh->normals[1] * hit.barycentric.y +
                     mesh->normals[2] * hit.barycentric.z);
  EXPECT_NEAR(hit.barycentric.y, 0.3f, 1e-6f);  // weight of b = (0, 1, 0) is the y coordinate
  EXPECT_NEAR(hit.barycentric.z, 0.2f, 1e-6f);
  EXPECT_NEAR(glm::length(hit.normal - expected), 0.0f, 1e-6f);
  EXPECT_NEAR(glm::length(hit.normal), 1.0f, 1e-6f);

  // Corner normals that cancel out, or a normal list of the wrong size, give the face normal.
  mesh->normals = {{0, 0, 1}, {0, 0, -1}, {0, 0, 0}};
  MeshBvh cancelling(*mesh);
  ASSERT_TRUE(cancelling.Raycast({{0.0f, 0.5f, -1}, {0, 0, 1}}, {}, hit));  // halfway between a and b
  EXPECT_EQ(hit.normal, glm::vec3(0, 0, -1));
  mesh->normals.pop_back();
  MeshBvh mismatched(*mesh);
  ASSERT_TRUE(mismatched.Raycast({{0.2f, 0.3f, -1}, {0, 0, 1}}, {}, hit));
  EXPECT_EQ(hit.normal, glm::vec3(0, 0, -1));
}

TEST(MeshBvh, LeavesOutBrokenTrianglesInsteadOfReadingPastTheMesh) {
  auto mesh = MakeQuad(1.0f);
  const float nan = std::nanf("");
  mesh->vertices.push_back({nan, 0, 0});
  mesh->indices.insert(mesh->indices.end(), {0, 1, 99});  // index past the last vertex
  mesh->indices.insert(mesh->indices.end(), {0, 1, 4});   // a NaN corner
  mesh->indices.insert(mesh->indices.end(), {0, 2});      // no whole triangle
  MeshBvh bvh(*mesh);
  EXPECT_EQ(bvh.triangleCount(), 2);
  EXPECT_EQ(bvh.skippedTriangleCount(), 2);
  TriangleHit hit, reference;
  Ray ray{{0.5f, -0.2f, -1}, {0, 0, 1}};
  ASSERT_TRUE(bvh.Raycast(ray, {}, hit));
  ASSERT_TRUE(RaycastTrianglesBruteForce(*mesh, ray, {}, reference));
  EXPECT_EQ(hit.triangleIndex, reference.triangleIndex);

  Mesh empty("empty");
  MeshBvh none(empty);
  EXPECT_EQ(none.nodeCount(), 0);
  EXPECT_FALSE(none.Raycast(ray, {}, hit));
  EXPECT_FALSE(RaycastTrianglesBruteForce(empty, ray, {}, hit));
}

TEST(MeshBvh, StaysShallowWhereEveryTriangleIsTheSame) {
  // 5000 copies of one triangle: nothing separates them, yet leaves stay bounded and the
  // tree within its depth limit; the first copy is the one hit.
  auto mesh = std::make_shared<Mesh>("copies");
  mesh->vertices = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}};
  for (int i = 0; i < 5000; ++i) mesh->indices.insert(mesh->indices.end(), {0, 1, 2});
  mesh->MarkChanged();
  MeshBvh bvh(*mesh);
  EXPECT_LE(bvh.depth(), MeshBvh::MAX_DEPTH);
  TriangleHit hit;
  ASSERT_TRUE(bvh.Raycast({{0.2f, 0.2f, -1}, {0, 0, 1}}, {}, hit));
  EXPECT_EQ(hit.triangleIndex, 0);
}

TEST(MeshBvh, TreeOfALargeMeshIsBalancedEnough) {
  auto mesh = MakeSphere(1.0f, 70, 72);  // ~10 000 triangles
  MeshBvh bvh(*mesh);
  EXPECT_EQ(bvh.triangleCount(), 70 * 72 * 2);
  EXPECT_LE(bvh.depth(), 30);
  EXPECT_NEAR(bvh.bounds().max.x, 1.0f, 1e-5f);
  EXPECT_NEAR(bvh.bounds().min.y, -1.0f, 1e-5f);
}

}  // namespace
}  // namespace engine::testing
