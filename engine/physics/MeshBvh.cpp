#include "engine/physics/MeshBvh.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/detail/TriangleIntersect.h"

namespace engine {

namespace {

constexpr int BIN_COUNT = 16;
constexpr std::uint32_t MAX_LEAF_SIZE = 8;  // a leaf may be bigger only at MAX_DEPTH or when nothing splits
constexpr float TRAVERSAL_COST = 1.0f;      // relative to one triangle test

float HalfArea(const Bounds& b) {
  if (b.empty()) return 0.0f;
  glm::vec3 d = b.max - b.min;
  return d.x * d.y + d.y * d.z + d.z * d.x;
}

// Entry distance of the ray into the box if it meets it within [0, tMax]. `inverse` has no
// infinities (see Raycast), so no 0 * inf can make a NaN here.
inline bool HitBox(const glm::vec3& min, const glm::vec3& max, const glm::vec3& origin,
                   const glm::vec3& inverse, float tMax, float& enter) {
  glm::vec3 t0 = (min - origin) * inverse;
  glm::vec3 t1 = (max - origin) * inverse;
  glm::vec3 near = glm::min(t0, t1), far = glm::max(t0, t1);
  float in = std::max(std::max(near.x, near.y), std::max(near.z, 0.0f));
  float out = std::min(std::min(far.x, far.y), std::min(far.z, tMax));
  enter = in;
  // Some slack on the far side, growing with the distance like the rounding of the triangle
  // test, so that a box is never dropped while a triangle in it would be hit.
  return in <= out + std::abs(out) * 2e-6f;
}

bool UsableRay(const Ray& ray, const TriangleQuery& query) {
  return query.maxT >= 0.0f && detail::IsFinite(ray.origin) && detail::IsFinite(ray.direction) &&
         ray.direction != glm::vec3(0.0f);
}

}  // namespace

struct MeshBvh::BuildItem {
  Bounds box;
  glm::vec3 centroid{0.0f};
  Triangle triangle;
};

MeshBvh::MeshBvh(const Mesh& mesh) {
  const std::size_t vertexCount = mesh.vertices.size();
  const std::size_t meshTriangles = mesh.indices.size() / 3;
  const bool hasNormals = !mesh.normals.empty() && mesh.normals.size() == vertexCount;
  if (hasNormals) normals_.assign(meshTriangles * 3, glm::vec3(0.0f));

  std::vector<BuildItem> items;
  items.reserve(meshTriangles);
  for (std::size_t tri = 0; tri < meshTriangles; ++tri) {
    std::uint32_t corner[3] = {mesh.indices[tri * 3], mesh.indices[tri * 3 + 1], mesh.indices[tri * 3 + 2]};
    if (corner[0] >= vertexCount || corner[1] >= vertexCount || corner[2] >= vertexCount) {
      ++skipped_;
      continue;
    }
    glm::vec3 a = mesh.vertices[corner[0]], b = mesh.vertices[corner[1]], c = mesh.vertices[corner[2]];
    if (!detail::IsFinite(a) || !detail::IsFinite(b) || !detail::IsFinite(c)) {
      ++skipped_;
      continue;
    }
    BuildItem item;
    item.box.Encapsulate(a);
    item.box.Encapsulate(b);
    item.box.Encapsulate(c);
    item.centroid = (a + b + c) / 3.0f;
    item.triangle = Triangle{a, b, c, static_cast<int>(tri)};
    items.push_back(item);
    bounds_.Encapsulate(item.box);
    if (hasNormals)
      for (int k = 0; k < 3; ++k) normals_[tri * 3 + k] = mesh.normals[corner[k]];
  }
  Build(items);
}

void MeshBvh::Build(std::vector<BuildItem>& items) {
  if (items.empty()) return;
  // Boxes grow by a few units in the last place of the mesh's largest coordinate, so that a
  // flat triangle's box has some thickness and rounding cannot slip a hit past it.
  glm::vec3 largest = glm::max(glm::abs(bounds_.min), glm::abs(bounds_.max));
  pad_ = std::max(std::max(largest.x, largest.y), largest.z) * 4e-6f + 1e-30f;
  nodes_.reserve(items.size() * 2);
  nodes_.emplace_back();
  Split(0, items, 0, static_cast<std::uint32_t>(items.size()), 0);
  triangles_.reserve(items.size());
  for (const BuildItem& item : items) triangles_.push_back(item.triangle);
}

void MeshBvh::Split(std::uint32_t node, std::vector<BuildItem>& items, std::uint32_t first,
                    std::uint32_t count, int level) {
  Bounds box, centroids;
  for (std::uint32_t i = first; i < first + count; ++i) {
    box.Encapsulate(items[i].box);
    centroids.Encapsulate(items[i].centroid);
  }
  nodes_[node].min = box.min - pad_;
  nodes_[node].max = box.max + pad_;
  depth_ = std::max(depth_, level + 1);

  auto makeLeaf = [&] {
    nodes_[node].first = first;
    nodes_[node].count = count;
  };
  if (count <= 2 || level + 1 >= MAX_DEPTH) return makeLeaf();

  // Binned surface-area heuristic over the centroids.
  int bestAxis = -1, bestBin = 0;
  float bestCost = std::numeric_limits<float>::infinity();
  for (int axis = 0; axis < 3; ++axis) {
    float lo = centroids.min[axis], extent = centroids.max[axis] - lo;
    if (!(extent > 0.0f)) continue;
    float scale = BIN_COUNT / extent;
    Bounds binBox[BIN_COUNT];
    std::uint32_t binCount[BIN_COUNT] = {};
    for (std::uint32_t i = first; i < first + count; ++i) {
      int b = std::min(BIN_COUNT - 1, static_cast<int>((items[i].centroid[axis] - lo) * scale));
      ++binCount[b];
      binBox[b].Encapsulate(items[i].box);
    }
    float leftArea[BIN_COUNT], rightArea[BIN_COUNT];
    std::uint32_t leftCount[BIN_COUNT], rightCount[BIN_COUNT];
    Bounds left, right;
    std::uint32_t nLeft = 0, nRight = 0;
    for (int b = 0; b < BIN_COUNT; ++b) {
      left.Encapsulate(binBox[b]);
      nLeft += binCount[b];
      leftArea[b] = HalfArea(left);
      leftCount[b] = nLeft;
      int r = BIN_COUNT - 1 - b;
      right.Encapsulate(binBox[r]);
      nRight += binCount[r];
      rightArea[r] = HalfArea(right);
      rightCount[r] = nRight;
    }
    for (int b = 1; b < BIN_COUNT; ++b) {  // bins [0, b) go left
      if (leftCount[b - 1] == 0 || rightCount[b] == 0) continue;
      float cost = leftArea[b - 1] * static_cast<float>(leftCount[b - 1]) +
                   rightArea[b] * static_cast<float>(rightCount[b]);
      if (cost < bestCost) {
        bestCost = cost;
        bestAxis = axis;
        bestBin = b;
      }
    }
  }

  float leafCost = HalfArea(box) * static_cast<float>(count);
  float splitCost = HalfArea(box) * TRAVERSAL_COST + bestCost;
  if (count <= MAX_LEAF_SIZE && (bestAxis < 0 || leafCost <= splitCost)) return makeLeaf();

  auto begin = items.begin() + first, end = items.begin() + first + count;
  std::uint32_t leftSize = 0;
  if (bestAxis >= 0) {
    float lo = centroids.min[bestAxis], scale = BIN_COUNT / (centroids.max[bestAxis] - lo);
    auto middle = std::partition(begin, end, [&](const BuildItem& item) {
      return std::min(BIN_COUNT - 1, static_cast<int>((item.centroid[bestAxis] - lo) * scale)) < bestBin;
    });
    leftSize = static_cast<std::uint32_t>(middle - begin);
  }
  if (leftSize == 0 || leftSize == count) {
    // Nothing separates the centroids: halve the range so leaves stay small.
    leftSize = count / 2;
    int axis = bestAxis >= 0 ? bestAxis : 0;
    std::nth_element(begin, begin + leftSize, end, [axis](const BuildItem& a, const BuildItem& b) {
      return a.centroid[axis] < b.centroid[axis];
    });
  }

  std::uint32_t children = static_cast<std::uint32_t>(nodes_.size());
  nodes_.emplace_back();
  nodes_.emplace_back();
  nodes_[node].first = children;
  nodes_[node].count = 0;
  Split(children, items, first, leftSize, level + 1);
  Split(children + 1, items, first + leftSize, count - leftSize, level + 1);
}

void MeshBvh::FillHit(const Triangle& triangle, float t, const glm::vec3& weights, TriangleHit& hit) const {
  hit.t = t;
  hit.triangleIndex = triangle.index;
  hit.barycentric = weights;
  const glm::vec3* corners =
      normals_.empty() ? nullptr : &normals_[static_cast<std::size_t>(triangle.index) * 3];
  hit.normal = detail::HitNormal(triangle.a, triangle.b, triangle.c, corners, weights);
}

bool MeshBvh::Raycast(const Ray& ray, const TriangleQuery& query, TriangleHit& hit) const {
  if (nodes_.empty() || !UsableRay(ray, query)) return false;
  const glm::vec3 origin = ray.origin, direction = ray.direction;
  const detail::ShearedRay sheared(origin, direction);
  glm::vec3 inverse;
  for (int axis = 0; axis < 3; ++axis) {
    float d = direction[axis];
    if (std::abs(d) < 1e-30f) d = std::copysign(1e-30f, d);
    inverse[axis] = 1.0f / d;
  }

  struct Pending {
    std::uint32_t node;
    float enter;
  };
  Pending stack[MAX_DEPTH + 1];
  int size = 0;

  float bestT = query.maxT;
  glm::vec3 bestWeights{0.0f};
  const Triangle* best = nullptr;
  float enter = 0.0f;
  if (!HitBox(nodes_[0].min, nodes_[0].max, origin, inverse, bestT, enter)) return false;
  std::uint32_t current = 0;
  for (;;) {
    const Node& node = nodes_[current];
    bool descend = false;
    if (node.count > 0) {
      for (std::uint32_t i = node.first; i < node.first + node.count; ++i) {
        const Triangle& tri = triangles_[i];
        float t = 0.0f;
        glm::vec3 weights;
        if (!detail::IntersectTriangle(sheared, tri.a, tri.b, tri.c, bestT, query.hitBackfaces, t, weights))
          continue;
        if (best != nullptr && t == bestT && tri.index > best->index) continue;  // ties: lower index
        best = &tri;
        bestT = t;
        bestWeights = weights;
      }
    } else {
      std::uint32_t left = node.first, right = node.first + 1;
      float enterLeft = 0.0f, enterRight = 0.0f;
      bool hitLeft = HitBox(nodes_[left].min, nodes_[left].max, origin, inverse, bestT, enterLeft);
      bool hitRight = HitBox(nodes_[right].min, nodes_[right].max, origin, inverse, bestT, enterRight);
      if (hitLeft && hitRight) {
        bool leftFirst = enterLeft <= enterRight;
        stack[size++] = leftFirst ? Pending{right, enterRight} : Pending{left, enterLeft};
        current = leftFirst ? left : right;
        descend = true;
      } else if (hitLeft || hitRight) {
        current = hitLeft ? left : right;
        descend = true;
      }
    }
    if (descend) continue;
    // Next pending box that can still hold something no farther than the best hit.
    bool found = false;
    while (size > 0) {
      Pending p = stack[--size];
      if (p.enter <= bestT) {
        current = p.node;
        found = true;
        break;
      }
    }
    if (!found) break;
  }
  if (best == nullptr) return false;
  FillHit(*best, bestT, bestWeights, hit);
  return true;
}

bool RaycastTrianglesBruteForce(const Mesh& mesh, const Ray& ray, const TriangleQuery& query,
                                TriangleHit& hit) {
  if (!UsableRay(ray, query)) return false;
  const detail::ShearedRay sheared(ray.origin, ray.direction);
  const std::size_t vertexCount = mesh.vertices.size();
  const bool hasNormals = !mesh.normals.empty() && mesh.normals.size() == vertexCount;
  float bestT = query.maxT;
  glm::vec3 bestWeights{0.0f};
  int best = -1;
  for (std::size_t tri = 0; tri * 3 + 2 < mesh.indices.size(); ++tri) {
    std::uint32_t i0 = mesh.indices[tri * 3], i1 = mesh.indices[tri * 3 + 1], i2 = mesh.indices[tri * 3 + 2];
    if (i0 >= vertexCount || i1 >= vertexCount || i2 >= vertexCount) continue;
    const glm::vec3 &a = mesh.vertices[i0], &b = mesh.vertices[i1], &c = mesh.vertices[i2];
    if (!detail::IsFinite(a) || !detail::IsFinite(b) || !detail::IsFinite(c)) continue;
    float t = 0.0f;
    glm::vec3 weights;
    if (!detail::IntersectTriangle(sheared, a, b, c, bestT, query.hitBackfaces, t, weights)) continue;
    if (best >= 0 && t == bestT) continue;  // ties: the lower index came first
    best = static_cast<int>(tri);
    bestT = t;
    bestWeights = weights;
  }
  if (best < 0) return false;
  const std::size_t first = static_cast<std::size_t>(best) * 3;
  glm::vec3 corners[3];
  if (hasNormals)
    for (std::size_t k = 0; k < 3; ++k) corners[k] = mesh.normals[mesh.indices[first + k]];
  hit.t = bestT;
  hit.triangleIndex = best;
  hit.barycentric = bestWeights;
  hit.normal =
      detail::HitNormal(mesh.vertices[mesh.indices[first]], mesh.vertices[mesh.indices[first + 1]],
                        mesh.vertices[mesh.indices[first + 2]], hasNormals ? corners : nullptr, bestWeights);
  return true;
}

}  // namespace engine
