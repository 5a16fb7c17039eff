/*
 * Finds the nearest triangle a ray hits in a mesh, through a tree of bounding boxes. Construction
 * copies the usable triangles into build items, splits them into a binary tree, and then collapses
 * that into nodes of up to four children whose leaves are groups of four triangles. A ray query
 * walks the wide tree nearest box first, and shrinks its range with each closer hit. The
 * brute-force function at the end tests the mesh's triangles one after another with the same
 * scalar test, and needs no tree.
 */
#include "engine/physics/MeshBvh.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/detail/Float4.h"
#include "engine/physics/detail/TriangleIntersect.h"

namespace engine {

namespace {

// Candidate split planes lie between bins, so an axis offers at most 15 of them.
constexpr int BIN_COUNT = 16;
constexpr std::uint32_t MAX_LEAF_SIZE = 8;  // a leaf may be bigger only at MAX_DEPTH or when nothing splits
constexpr float TRAVERSAL_COST = 1.0f;      // relative to one test of four triangles

// Triangles are tested four at a time, so a leaf costs its groups of four.
float Groups(std::uint32_t triangles) {
  // Rounds up: 4 triangles cost 1 group, 5 cost 2.
  return static_cast<float>((triangles + 3) / 4);
}

// Half the surface area is enough because the build only compares areas with each other. An empty
// box gives 0 instead of a value made from its unset corners.
float HalfArea(const Bounds& b) {
  if (b.empty()) return 0.0f;
  glm::vec3 d = b.max - b.min;
  return d.x * d.y + d.y * d.z + d.z * d.x;
}

// A NaN maxT fails the comparison and is refused, while an infinite one is allowed and means no
// limit. A zero direction has no line to follow.
bool UsableRay(const Ray& ray, const TriangleQuery& query) {
  return query.maxT >= 0.0f && detail::IsFinite(ray.origin) && detail::IsFinite(ray.direction) &&
         ray.direction != glm::vec3(0.0f);
}

}  // namespace

// A triangle during the build. Splitting reorders these items in place, so each carries its own
// corners and its original mesh index.
struct MeshBvh::BuildItem {
  Bounds box;
  glm::vec3 centroid{0.0f};
  glm::vec3 corners[3];
  int index = 0;  // triangle of the mesh
};

// Triangles with an out-of-range vertex index or a non-finite corner are counted as skipped and
// stay out of the tree. The others keep their mesh numbering, so a hit's triangle index refers to
// the source mesh.
MeshBvh::MeshBvh(const Mesh& mesh) {
  const std::size_t vertexCount = mesh.vertices.size();
  const std::size_t meshTriangles = mesh.indices.size() / 3;
  // Normals count only when there is one per vertex. Otherwise normals_ stays empty, which the
  // query code reads as having none.
  const bool hasNormals = !mesh.normals.empty() && mesh.normals.size() == vertexCount;
  // Sized for all mesh triangles, skipped ones included, so that triangle i finds its normals at i
  // * 3 without a remapping table.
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
    item.corners[0] = a;
    item.corners[1] = b;
    item.corners[2] = c;
    item.index = static_cast<int>(tri);
    items.push_back(item);
    bounds_.Encapsulate(item.box);
    if (hasNormals)
      for (int k = 0; k < 3; ++k) normals_[tri * 3 + k] = mesh.normals[corner[k]];
  }
  Build(items);
}

// Turns the items into the final tree, with the root at nodes_[0]. With no items nodes_ stays
// empty, and Raycast then returns false at once.
void MeshBvh::Build(std::vector<BuildItem>& items) {
  if (items.empty()) return;
  triangleCount_ = static_cast<int>(items.size());
  // Boxes grow by a few units in the last place of the mesh's largest coordinate, so that a
  // flat triangle's box has some thickness and rounding cannot slip a hit past it.
  glm::vec3 largest = glm::max(glm::abs(bounds_.min), glm::abs(bounds_.max));
  // For a largest coordinate of 100 the padding is about 0.0004. The tiny constant keeps it above
  // zero when all the coordinates are 0.
  pad_ = std::max(std::max(largest.x, largest.y), largest.z) * 4e-6f + 1e-30f;
  std::vector<Node> nodes;
  // Leaves hold at least one item, so n items give at most 2n - 1 binary nodes.
  nodes.reserve(items.size() * 2);
  nodes.emplace_back();
  Split(nodes, 0, items, 0, static_cast<std::uint32_t>(items.size()), 0);
  // A binary tree of N nodes has (N - 1) / 2 inner ones, and each wide node replaces at least one
  // of them. With N = 7 that is at most 3 wide nodes, and 4 are reserved.
  nodes_.reserve(nodes.size() / 2 + 1);
  if (nodes[0].count == 0) {
    Collapse(nodes, items, 0);
    return;
  }
  // A single leaf: a root with one child.
  Node4 root;
  root.SetLane(0, nodes[0].min, nodes[0].max);
  root.child[0] = AddLeafGroups(nodes[0], items);
  // Counts groups, not triangles: 5 triangles are stored as 2.
  root.count[0] = static_cast<std::uint16_t>((nodes[0].count + 3) / 4);
  root.used = 1;
  nodes_.push_back(root);
}

// Appends the leaf's triangles as consecutive groups and returns the index of the first, so a
// first index and a group count describe the leaf. Within a group the corners are laid out by
// corner, axis and lane, ready to be loaded four at a time.
std::uint32_t MeshBvh::AddLeafGroups(const Node& leaf, const std::vector<BuildItem>& items) {
  auto first = static_cast<std::uint32_t>(groups_.size());
  for (std::uint32_t i = 0; i < leaf.count; i += 4) {
    Triangle4 group{};
    for (std::uint32_t lane = 0; lane < 4; ++lane) {
      if (i + lane >= leaf.count) {
        // Marks an unused lane of the last group. Its corners stay zero and can still pass the
        // wide test, so Raycast has to check for this index.
        group.index[lane] = -1;
        continue;
      }
      const BuildItem& item = items[leaf.first + i + lane];
      group.index[lane] = item.index;
      for (int corner = 0; corner < 3; ++corner)
        for (int axis = 0; axis < 3; ++axis) group.corner[corner][axis][lane] = item.corners[corner][axis];
    }
    groups_.push_back(group);
  }
  return first;
}

// Writes the wide node for an inner binary node, then its subtree, and returns its index in
// nodes_. Must not be called on a leaf, whose `first` refers to items rather than to children.
std::uint32_t MeshBvh::Collapse(const std::vector<Node>& nodes, const std::vector<BuildItem>& items,
                                std::uint32_t node) {
  // Open the largest inner child until there are four: the boxes a ray meets most often
  // are the ones worth testing side by side.
  std::uint32_t children[4] = {nodes[node].first, nodes[node].first + 1, 0, 0};
  int used = 2;
  while (used < 4) {
    int widest = -1;
    float widestArea = -1.0f;
    for (int i = 0; i < used; ++i) {
      const Node& child = nodes[children[i]];
      // Leaves have a count above zero and cannot be opened.
      if (child.count > 0) continue;
      float area = HalfArea(Bounds{child.min, child.max});
      if (area > widestArea) {
        widestArea = area;
        widest = i;
      }
    }
    if (widest < 0) break;
    std::uint32_t opened = children[widest];
    // The opened child's slot takes its left child and the next free slot its right one, so the
    // number of children grows by one each round.
    children[widest] = nodes[opened].first;
    children[used++] = nodes[opened].first + 1;
  }
  auto index = static_cast<std::uint32_t>(nodes_.size());
  // The slot is claimed before the recursion, which puts the root at index 0, where Raycast
  // starts. The node is built in a local and copied in last because the recursion appends to
  // nodes_ and could invalidate a reference into it.
  nodes_.emplace_back();
  Node4 built;
  built.used = used;
  for (int i = 0; i < used; ++i) {
    const Node& child = nodes[children[i]];
    built.SetLane(i, child.min, child.max);
    if (child.count > 0) {
      built.child[i] = AddLeafGroups(child, items);
      built.count[i] = static_cast<std::uint16_t>((child.count + 3) / 4);
    } else {
      built.child[i] = Collapse(nodes, items, children[i]);
      built.count[i] = 0;
    }
  }
  nodes_[index] = built;
  return index;
}

// Fills in `node` for items [first, first + count), either as a leaf or with two children made
// recursively. Each call reorders items only inside its own range, so the ranges stored in
// finished leaves stay valid. Nodes are addressed by index because appending children may move the
// vector.
void MeshBvh::Split(std::vector<Node>& nodes, std::uint32_t node, std::vector<BuildItem>& items,
                    std::uint32_t first, std::uint32_t count, int level) {
  Bounds box, centroids;
  for (std::uint32_t i = first; i < first + count; ++i) {
    box.Encapsulate(items[i].box);
    centroids.Encapsulate(items[i].centroid);
  }
  nodes[node].min = box.min - pad_;
  nodes[node].max = box.max + pad_;
  depth_ = std::max(depth_, level + 1);

  auto makeLeaf = [&] {
    nodes[node].first = first;
    nodes[node].count = count;
  };
  // Up to four triangles fit in one group, so splitting them would save no triangle test. The
  // depth limit also bounds the fixed stack in Raycast.
  if (count <= 4 || level + 1 >= MAX_DEPTH) return makeLeaf();

  // Binned surface-area heuristic over the centroids.
  int bestAxis = -1, bestBin = 0;
  float bestCost = std::numeric_limits<float>::infinity();
  for (int axis = 0; axis < 3; ++axis) {
    float lo = centroids.min[axis], extent = centroids.max[axis] - lo;
    // All centroids share this coordinate, so no plane across the axis separates them, and the
    // scale would divide by zero.
    if (!(extent > 0.0f)) continue;
    float scale = BIN_COUNT / extent;
    Bounds binBox[BIN_COUNT];
    std::uint32_t binCount[BIN_COUNT] = {};
    for (std::uint32_t i = first; i < first + count; ++i) {
      // With lo = 0 and extent 8 the scale is 2, so a centroid at 3.1 falls in bin 6. The one at 8
      // computes to 16 and is clamped to 15.
      int b = std::min(BIN_COUNT - 1, static_cast<int>((items[i].centroid[axis] - lo) * scale));
      ++binCount[b];
      binBox[b].Encapsulate(items[i].box);
    }
    float leftArea[BIN_COUNT], rightArea[BIN_COUNT];
    std::uint32_t leftCount[BIN_COUNT], rightCount[BIN_COUNT];
    Bounds left, right;
    std::uint32_t nLeft = 0, nRight = 0;
    // One loop sweeps from both ends: leftArea[b] covers bins 0 to b, and rightArea[r] covers bins
    // r to 15. Each split below then costs two lookups.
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
      // A split with an empty side would separate nothing.
      if (leftCount[b - 1] == 0 || rightCount[b] == 0) continue;
      float cost = leftArea[b - 1] * Groups(leftCount[b - 1]) + rightArea[b] * Groups(rightCount[b]);
      if (cost < bestCost) {
        bestCost = cost;
        bestAxis = axis;
        bestBin = b;
      }
    }
  }

  // Both costs stay multiplied by the box's area instead of dividing the children's areas by it.
  // For 8 triangles in a box of half area A, a leaf costs 2A, so a 4 and 4 split pays only when
  // the two halves' areas add up to less than A.
  float leafCost = HalfArea(box) * Groups(count);
  float splitCost = HalfArea(box) * TRAVERSAL_COST + bestCost;
  // Above the leaf limit the range is divided even if a leaf would be cheaper. If no axis had a
  // usable split, the halving below does it.
  if (count <= MAX_LEAF_SIZE && (bestAxis < 0 || leafCost <= splitCost)) return makeLeaf();

  auto begin = items.begin() + first, end = items.begin() + first + count;
  std::uint32_t leftSize = 0;
  if (bestAxis >= 0) {
    float lo = centroids.min[bestAxis], scale = BIN_COUNT / (centroids.max[bestAxis] - lo);
    // The bin formula must match the one used for counting, or the items would not divide as the
    // chosen cost assumed.
    auto middle = std::partition(begin, end, [&](const BuildItem& item) {
      return std::min(BIN_COUNT - 1, static_cast<int>((item.centroid[bestAxis] - lo) * scale)) < bestBin;
    });
    leftSize = static_cast<std::uint32_t>(middle - begin);
  }
  if (leftSize == 0 || leftSize == count) {
    // Nothing separates the centroids: halve the range so leaves stay small.
    leftSize = count / 2;
    int axis = bestAxis >= 0 ? bestAxis : 0;
    // Only the middle element has to be in its sorted place, which is cheaper than a full sort.
    // With equal centroids any halving will do.
    std::nth_element(begin, begin + leftSize, end, [axis](const BuildItem& a, const BuildItem& b) {
      return a.centroid[axis] < b.centroid[axis];
    });
  }

  // Siblings are adjacent, so a node stores the left index and the right one is that plus 1. Both
  // are appended before either recursion, which would otherwise put its own nodes between them.
  std::uint32_t children = static_cast<std::uint32_t>(nodes.size());
  nodes.emplace_back();
  nodes.emplace_back();
  nodes[node].first = children;
  nodes[node].count = 0;
  Split(nodes, children, items, first, leftSize, level + 1);
  Split(nodes, children + 1, items, first + leftSize, count - leftSize, level + 1);
}

// Completes the result for the winning lane. The weights belong to corners 0, 1 and 2 in that
// order, and the stored normals are in the same order.
void MeshBvh::FillHit(const Triangle4& group, int lane, float t, const glm::vec3& weights,
                      TriangleHit& hit) const {
  hit.t = t;
  hit.triangleIndex = group.index[lane];
  hit.barycentric = weights;
  const glm::vec3* corners =
      normals_.empty() ? nullptr : &normals_[static_cast<std::size_t>(group.index[lane]) * 3];
  hit.normal = detail::HitNormal(group.Corner(0, lane), group.Corner(1, lane), group.Corner(2, lane), corners,
                                 weights);
}

// Depth-first walk with an explicit stack. `current` is either an inner node, whose four boxes are
// tested together, or a leaf, whose groups are tested four triangles at a time. bestT starts at
// the query's maximum and shrinks with closer hits, which prunes later boxes and triangles. `hit`
// is written only when something was hit.
bool MeshBvh::Raycast(const Ray& ray, const TriangleQuery& query, TriangleHit& hit) const {
  using detail::Float4;
  using detail::Mask4;
  if (nodes_.empty() || !UsableRay(ray, query)) return false;
  const glm::vec3 origin = ray.origin, direction = ray.direction;
  const detail::ShearedRay sheared(origin, direction);
  glm::vec3 inverse;
  for (int axis = 0; axis < 3; ++axis) {
    float d = direction[axis];
    // A zero component would give an infinite inverse, and a box face exactly at the origin would
    // then yield 0 * infinity, a NaN. The copied sign keeps the ray's direction along the axis.
    if (std::abs(d) < 1e-30f) d = std::copysign(1e-30f, d);
    inverse[axis] = 1.0f / d;
  }
  const Float4 ox = Float4::Splat(origin.x), oy = Float4::Splat(origin.y), oz = Float4::Splat(origin.z);
  const Float4 ix = Float4::Splat(inverse.x), iy = Float4::Splat(inverse.y), iz = Float4::Splat(inverse.z);
  const Float4 zero = Float4::Splat(0.0f), slack = Float4::Splat(2e-6f);
  // The triangle test's per-ray values, in the sheared frame's axis order.
  const Float4 okx = Float4::Splat(origin[sheared.kx]), oky = Float4::Splat(origin[sheared.ky]),
               okz = Float4::Splat(origin[sheared.kz]);
  const Float4 sx = Float4::Splat(sheared.sx), sy = Float4::Splat(sheared.sy), sz = Float4::Splat(sheared.sz);
  const int kx = sheared.kx, ky = sheared.ky, kz = sheared.kz;

  struct Pending {
    std::uint32_t child;
    std::uint32_t count;  // 0: an inner node
    float enter;
  };
  // Each node visited leaves at most three children waiting, and the tree is no deeper
  // than the binary one it came from.
  Pending stack[3 * MAX_DEPTH + 4];
  int size = 0;

  float bestT = query.maxT;
  glm::vec3 bestWeights{0.0f};
  const Triangle4* best = nullptr;
  int bestLane = 0;
  // Callers pass only t <= bestT, so a candidate is nearer or tied. On a tie the lower triangle
  // index stays, which makes the result independent of the order in which boxes are visited.
  auto consider = [&](const Triangle4& group, int lane, float t, const glm::vec3& weights) {
    if (best != nullptr && t == bestT && group.index[lane] > best->index[bestLane])
      return;  // ties: lower index
    best = &group;
    bestLane = lane;
    if (!normals_.empty()) __builtin_prefetch(&normals_[static_cast<std::size_t>(group.index[lane]) * 3]);
    bestT = t;
    bestWeights = weights;
  };

  // Starts at the root, with count 0 marking it as an inner node.
  Pending current{0, 0, 0.0f};
  for (;;) {
    if (current.count == 0) {
      const Node4& node = nodes_[current.child];
      const Float4 limit = Float4::Splat(bestT);
      const Float4 x0 = (Float4::Load(node.minX) - ox) * ix, x1 = (Float4::Load(node.maxX) - ox) * ix;
      const Float4 y0 = (Float4::Load(node.minY) - oy) * iy, y1 = (Float4::Load(node.maxY) - oy) * iy;
      const Float4 z0 = (Float4::Load(node.minZ) - oz) * iz, z1 = (Float4::Load(node.maxZ) - oz) * iz;
      // The per-axis min and max put the near and far planes in order whichever way the ray
      // points. Clamping to zero gives a box around the origin an entry of 0 and drops boxes
      // wholly behind it.
      const Float4 in = Max(Max(Min(x0, x1), Min(y0, y1)), Max(Min(z0, z1), zero));
      const Float4 out = Min(Min(Max(x0, x1), Max(y0, y1)), Min(Max(z0, z1), limit));
      // Some slack on the far side, growing with the distance like the rounding of the
      // triangle test, so that a box is never dropped while a triangle in it would be hit.
      int bits = (in <= out + Abs(out) * slack).Bits() & ((1 << node.used) - 1);
      if (bits != 0) {
        float enter[4];
        in.Store(enter);
        Pending met[4];
        int metCount = 0;
        // Clears the lowest set bit each round: 0110 becomes 0100, then 0000.
        for (; bits != 0; bits &= bits - 1) {
          int lane = __builtin_ctz(static_cast<unsigned>(bits));
          Pending p{node.child[lane], node.count[lane], enter[lane]};
          // The walk waits on memory more than on arithmetic: ask for what it meets next.
          const char* next = p.count == 0 ? reinterpret_cast<const char*>(&nodes_[p.child])
                                          : reinterpret_cast<const char*>(&groups_[p.child]);
          __builtin_prefetch(next);
          __builtin_prefetch(next + 64);
          __builtin_prefetch(next + 128);
          int at = metCount++;
          for (; at > 0 && met[at - 1].enter > p.enter; --at) met[at] = met[at - 1];  // nearest first
          met[at] = p;
        }
        // Pushed farthest first, so that the nearest of them is popped first. The nearest box of
        // all skips the stack and is visited next.
        for (int i = metCount - 1; i > 0; --i) stack[size++] = met[i];
        current = met[0];
        continue;
      }
    } else {
      // For a leaf, `child` is its first group and `count` the number of groups.
      for (std::uint32_t g = current.child; g < current.child + current.count; ++g) {
        const Triangle4& group = groups_[g];
        const Float4 pax = Float4::Load(group.corner[0][kx]) - okx,
                     pay = Float4::Load(group.corner[0][ky]) - oky,
                     paz = Float4::Load(group.corner[0][kz]) - okz;
        const Float4 pbx = Float4::Load(group.corner[1][kx]) - okx,
                     pby = Float4::Load(group.corner[1][ky]) - oky,
                     pbz = Float4::Load(group.corner[1][kz]) - okz;
        const Float4 pcx = Float4::Load(group.corner[2][kx]) - okx,
                     pcy = Float4::Load(group.corner[2][ky]) - oky,
                     pcz = Float4::Load(group.corner[2][kz]) - okz;
        // The same operations in the same order as detail::IntersectTriangle, four at once.
        const Float4 ax = pax - sx * paz, ay = pay - sy * paz;
        const Float4 bx = pbx - sx * pbz, by = pby - sy * pbz;
        const Float4 cx = pcx - sx * pcz, cy = pcy - sy * pcz;
        // Signed edge values of the projected triangle. The origin is inside when none differs in
        // sign from the others.
        const Float4 u = cx * by - cy * bx, v = ax * cy - ay * cx, w = bx * ay - by * ax;
        const Mask4 onEdge = (u == zero) | (v == zero) | (w == zero);
        const Mask4 anyNegative = (u < zero) | (v < zero) | (w < zero);
        const Mask4 anyPositive = (u > zero) | (v > zero) | (w > zero);
        // Mixed signs mean a miss for either facing. When backfaces are not wanted, any negative
        // value rejects the lane, which also drops triangles facing the other way.
        const Mask4 rejected = query.hitBackfaces ? anyNegative & anyPositive : anyNegative;
        // Most groups end here: the ray passes beside all four.
        if (((~rejected.Bits() & 0xF) | onEdge.Bits()) == 0) continue;
        const Float4 det = u + v + w;
        const Float4 t = (u * (sz * paz) + v * (sz * pbz) + w * (sz * pcz)) / det;
        // Lanes with a zero determinant have a meaningless t from the division, and the first test
        // masks them out.
        const Mask4 accepted = AndNot((det != zero) & (t >= zero) & (t <= Float4::Splat(bestT)), rejected);
        // Edge lanes are kept even if rejected, because a rounded zero makes the float signs
        // unreliable there.
        int bits = (accepted | onEdge).Bits();
        if (bits == 0) continue;
        const int edgeBits = onEdge.Bits();
        float ts[4], us[4], vs[4], ws[4], dets[4];
        t.Store(ts);
        u.Store(us);
        v.Store(vs);
        w.Store(ws);
        det.Store(dets);
        for (; bits != 0; bits &= bits - 1) {
          int lane = __builtin_ctz(static_cast<unsigned>(bits));
          if (group.index[lane] < 0) continue;  // padding
          if ((edgeBits >> lane) & 1) {
            // On an edge's line in float: the scalar test decides in double.
            float edgeT = 0.0f;
            glm::vec3 weights;
            if (detail::IntersectTriangle(sheared, group.Corner(0, lane), group.Corner(1, lane),
                                          group.Corner(2, lane), bestT, query.hitBackfaces, edgeT, weights))
              consider(group, lane, edgeT, weights);
            continue;
          }
          // The mask was made with bestT as it stood before this loop, and an earlier lane may
          // have lowered it since.
          if (!(ts[lane] <= bestT)) continue;  // a nearer hit came first in this group
          // Dividing by the determinant makes the weights add up to 1: u, v, w of 1, 1, 2 become
          // 0.25, 0.25, 0.5.
          consider(group, lane, ts[lane], glm::vec3(us[lane], vs[lane], ws[lane]) / dets[lane]);
        }
      }
    }
    // Next pending box that can still hold something no farther than the best hit.
    bool found = false;
    while (size > 0) {
      Pending p = stack[--size];
      // Boxes were pushed under an older bestT, so they are checked again. Equality passes because
      // such a box may hold a tied triangle with a lower index.
      if (p.enter <= bestT) {
        current = p;
        found = true;
        break;
      }
    }
    if (!found) break;
  }
  if (best == nullptr) return false;
  // The normal is computed once, for the final winner, rather than for every candidate.
  FillHit(*best, bestLane, bestT, bestWeights, hit);
  return true;
}

// Checks the triangles in mesh order, skipping the same invalid ones as the constructor and
// keeping the nearest hit. The cost grows with the whole mesh on every call.
bool RaycastTrianglesBruteForce(const Mesh& mesh, const Ray& ray, const TriangleQuery& query,
                                TriangleHit& hit) {
  if (!UsableRay(ray, query)) return false;
  const detail::ShearedRay sheared(ray.origin, ray.direction);
  const std::size_t vertexCount = mesh.vertices.size();
  const bool hasNormals = !mesh.normals.empty() && mesh.normals.size() == vertexCount;
  float bestT = query.maxT;
  glm::vec3 bestWeights{0.0f};
  int best = -1;
  // The bound leaves out a trailing incomplete triple: with 7 indices, triangles 0 and 1 are read.
  for (std::size_t tri = 0; tri * 3 + 2 < mesh.indices.size(); ++tri) {
    std::uint32_t i0 = mesh.indices[tri * 3], i1 = mesh.indices[tri * 3 + 1], i2 = mesh.indices[tri * 3 + 2];
    if (i0 >= vertexCount || i1 >= vertexCount || i2 >= vertexCount) continue;
    const glm::vec3 &a = mesh.vertices[i0], &b = mesh.vertices[i1], &c = mesh.vertices[i2];
    if (!detail::IsFinite(a) || !detail::IsFinite(b) || !detail::IsFinite(c)) continue;
    float t = 0.0f;
    glm::vec3 weights;
    // Passing bestT as the limit turns away anything farther than the best hit so far.
    if (!detail::IntersectTriangle(sheared, a, b, c, bestT, query.hitBackfaces, t, weights)) continue;
    if (best >= 0 && t == bestT) continue;  // ties: the lower index came first
    best = static_cast<int>(tri);
    bestT = t;
    bestWeights = weights;
  }
  if (best < 0) return false;
  const std::size_t first = static_cast<std::size_t>(best) * 3;
  glm::vec3 corners[3];
  // The winner passed the index check above, and there are as many normals as vertices, so these
  // lookups stay in range.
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
