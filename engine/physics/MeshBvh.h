// A bounding volume hierarchy over one mesh's triangles, in the mesh's local space, for ray
// casts. It is built from a copy of what it needs (corners, corner normals), so a mesh that
// changes afterwards can never make it read out of range: build a new one for the new
// version. Depends on math and the render Mesh only; never on scene objects.
#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include <glm/glm.hpp>

#include "engine/math/Bounds.h"
#include "engine/math/Ray.h"
#include "engine/render/Mesh.h"

namespace engine {

// A ray's hit on a mesh, in the mesh's local space.
struct TriangleHit {
  float t = 0.0f;                      // ray parameter: point = origin + direction * t
  int triangleIndex = -1;              // triangle of the mesh (index list position / 3)
  glm::vec3 barycentric{0.0f};         // weights of the triangle's three corners, summing to 1
  glm::vec3 normal{0.0f, 1.0f, 0.0f};  // unit: corner normals interpolated, else the face normal
};

// Triangles whose front faces a ray count; the front is the side cross(b - a, c - a) points
// to, the same side Mesh::RecalculateNormals takes as outward.
struct TriangleQuery {
  float maxT = std::numeric_limits<float>::infinity();  // in units of the ray's direction
  bool hitBackfaces = false;
};

class MeshBvh {
 public:
  // Triangles with an index past the last vertex or a non-finite corner are left out (and
  // counted in skippedTriangleCount); trailing indices that make no whole triangle too.
  explicit MeshBvh(const Mesh& mesh);

  // Nearest hit with 0 <= t <= query.maxT; ties go to the lower triangle index. The ray's
  // direction need not be unit; a zero or non-finite ray hits nothing. No allocation.
  bool Raycast(const Ray& ray, const TriangleQuery& query, TriangleHit& hit) const;

  int triangleCount() const { return static_cast<int>(triangles_.size()); }
  int skippedTriangleCount() const { return skipped_; }
  int nodeCount() const { return static_cast<int>(nodes_.size()); }
  int depth() const { return depth_; }
  const Bounds& bounds() const { return bounds_; }

  // Deepest tree the builder makes; traversal keeps one stack slot per level.
  static constexpr int MAX_DEPTH = 48;

 private:
  struct Node {
    glm::vec3 min{0.0f};
    std::uint32_t first = 0;  // leaf: first triangle; inner: first of two adjacent children
    glm::vec3 max{0.0f};
    std::uint32_t count = 0;  // triangles in a leaf, 0 for an inner node
  };
  struct Triangle {
    glm::vec3 a{0.0f}, b{0.0f}, c{0.0f};
    int index = 0;  // triangle of the mesh
  };
  struct BuildItem;

  void Build(std::vector<BuildItem>& items);
  void Split(std::uint32_t node, std::vector<BuildItem>& items, std::uint32_t first, std::uint32_t count,
             int level);
  void FillHit(const Triangle& triangle, float t, const glm::vec3& weights, TriangleHit& hit) const;

  std::vector<Node> nodes_;
  std::vector<Triangle> triangles_;  // in leaf order
  std::vector<glm::vec3> normals_;   // three per mesh triangle, empty without vertex normals
  Bounds bounds_;
  float pad_ = 0.0f;  // added around every node's box
  int skipped_ = 0;
  int depth_ = 0;
};

// Reference: every triangle of `mesh` in index order, with the same rules and results as
// MeshBvh::Raycast. For tests and benchmarks.
bool RaycastTrianglesBruteForce(const Mesh& mesh, const Ray& ray, const TriangleQuery& query,
                                TriangleHit& hit);

}  // namespace engine
