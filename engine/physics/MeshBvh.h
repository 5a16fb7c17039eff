// A bounding volume hierarchy over one mesh's triangles, in the mesh's local space, for ray
// casts: built binary by the surface-area heuristic, then collapsed to four children a node,
// walked with four-wide box tests and triangle tests four at a time. It is built from a copy of what it needs
// (corners, corner normals), so a mesh that changes afterwards can never make it read out of range: build a
// new one for the new version. Depends on math and the render Mesh only; never on scene objects.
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

  int triangleCount() const { return triangleCount_; }
  int skippedTriangleCount() const { return skipped_; }
  int nodeCount() const { return static_cast<int>(nodes_.size()); }
  int depth() const { return depth_; }
  const Bounds& bounds() const { return bounds_; }

  // The boxes of the root's children (one to four; none for an empty tree), padded as the
  // walk sees them: every hit lies in one of them, so a caller can pass over a ray that
  // meets none before it sets up a cast.
  int rootChildCount() const { return nodes_.empty() ? 0 : nodes_[0].used; }
  Bounds RootChildBounds(int child) const {
    const Node4& root = nodes_[0];
    return Bounds{{root.minX[child], root.minY[child], root.minZ[child]},
                  {root.maxX[child], root.maxY[child], root.maxZ[child]}};
  }

  // Deepest tree the builder makes; traversal keeps one stack slot per level.
  static constexpr int MAX_DEPTH = 48;

 private:
  // Binary nodes, only while building.
  struct Node {
    glm::vec3 min{0.0f};
    std::uint32_t first = 0;  // leaf: first triangle; inner: first of two adjacent children
    glm::vec3 max{0.0f};
    std::uint32_t count = 0;  // triangles in a leaf, 0 for an inner node
  };
  // What a ray walks: up to four children per node, their boxes side by side so that one
  // four-wide test meets them all.
  struct alignas(64) Node4 {
    float minX[4] = {}, minY[4] = {}, minZ[4] = {}, maxX[4] = {}, maxY[4] = {}, maxZ[4] = {};
    std::uint32_t child[4] = {};  // inner: a Node4; leaf: its first group of triangles
    std::uint16_t count[4] = {};  // leaf: its groups of triangles; 0 for an inner child
    int used = 0;                 // children in the first lanes; the others are never met
    void SetLane(int lane, const glm::vec3& min, const glm::vec3& max) {
      minX[lane] = min.x, minY[lane] = min.y, minZ[lane] = min.z;
      maxX[lane] = max.x, maxY[lane] = max.y, maxZ[lane] = max.z;
    }
  };
  // Four triangles of one leaf side by side (corner, axis, lane); a leaf's last group is
  // padded with lanes of index -1.
  struct alignas(32) Triangle4 {
    float corner[3][3][4];
    std::int32_t index[4];  // triangle of the mesh
    glm::vec3 Corner(int which, int lane) const {
      return {corner[which][0][lane], corner[which][1][lane], corner[which][2][lane]};
    }
  };
  struct BuildItem;

  void Build(std::vector<BuildItem>& items);
  void Split(std::vector<Node>& nodes, std::uint32_t node, std::vector<BuildItem>& items, std::uint32_t first,
             std::uint32_t count, int level);
  // Node4s from the binary tree below `node` (an inner node), depth first; returns its index.
  std::uint32_t Collapse(const std::vector<Node>& nodes, const std::vector<BuildItem>& items,
                         std::uint32_t node);
  std::uint32_t AddLeafGroups(const Node& leaf, const std::vector<BuildItem>& items);
  void FillHit(const Triangle4& group, int lane, float t, const glm::vec3& weights, TriangleHit& hit) const;

  std::vector<Node4> nodes_;
  std::vector<Triangle4> groups_;
  std::vector<glm::vec3> normals_;  // three per mesh triangle, empty without vertex normals
  Bounds bounds_;
  float pad_ = 0.0f;  // added around every node's box
  int skipped_ = 0;
  int depth_ = 0;
  int triangleCount_ = 0;
};

// Reference: every triangle of `mesh` in index order, with the same rules and results as
// MeshBvh::Raycast. For tests and benchmarks.
bool RaycastTrianglesBruteForce(const Mesh& mesh, const Ray& ray, const TriangleQuery& query,
                                TriangleHit& hit);

}  // namespace engine
