/*
 * Collects vertices in parallel arrays and triangles in an index list, then turns them into a
 * mesh. The shape methods compute positions and UVs and go through AddVertex and AddTriangle, so
 * colour, smoothing group and the zero-area test are handled in one place. The current colour,
 * group and sub-mesh are state: a change affects what is added afterwards. Build copies the
 * arrays, cuts the index list into sub-meshes and derives normals from the final positions, with
 * the groups deciding which vertices may share one.
 */
#include "content/meshes/MeshBuilder.h"

#include <cmath>
#include <map>
#include <tuple>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace content {

namespace {

// The w of 1 makes the matrix's translation count. The result is not divided by its own w, so the
// matrix has to be affine.
glm::vec3 Apply(const glm::mat4& m, glm::vec3 p) {
  return glm::vec3(m * glm::vec4(p, 1.0f));
}

}  // namespace

// A start is a position in the index list, not a triangle number. A second call before any
// triangle was added is ignored, so two starts never coincide.
void MeshBuilder::BeginSubMesh() {
  std::uint32_t start = static_cast<std::uint32_t>(indices_.size());
  if (!subMeshStarts_.empty() && subMeshStarts_.back() == start) return;
  subMeshStarts_.push_back(start);
}

// The four arrays must stay equally long, since one index addresses all of them. UVs outside 0 to
// 1 are clamped, not wrapped.
std::uint32_t MeshBuilder::AddVertex(glm::vec3 position, glm::vec2 uv) {
  positions_.push_back(position);
  uvs_.push_back(glm::clamp(uv, glm::vec2(0.0f), glm::vec2(1.0f)));
  colors_.push_back(color_);
  groups_.push_back(group_);
  return static_cast<std::uint32_t>(positions_.size() - 1);
}

// The cross product's length is twice the area, and it is compared squared: 1e-14 means a length
// of 1e-7. A skipped triangle leaves its vertices in place, so indices handed out earlier remain
// valid.
void MeshBuilder::AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  glm::vec3 area = glm::cross(positions_[b] - positions_[a], positions_[c] - positions_[a]);
  if (glm::dot(area, area) < 1e-14f) return;  // poles and collapsed rings add nothing visible
  indices_.insert(indices_.end(), {a, b, c});
}

// Splits along the diagonal from a to c, and each half is tested alone. Where a and b coincide at
// a pole, the first half is dropped and a, c, d remains.
void MeshBuilder::AddQuad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
  AddTriangle(a, b, c);
  AddTriangle(a, c, d);
}

// `segments` must be at least 1, as it divides the angle. The smoothing group is the caller's
// business: this adds to whichever one is current.
RevolvedGrid MeshBuilder::Revolve(const std::vector<glm::vec2>& profile, int segments, UvRect uv,
                                  const glm::mat4& place) {
  RevolvedGrid grid;
  grid.first = static_cast<std::uint32_t>(positions_.size());
  grid.rings = static_cast<int>(profile.size());
  grid.columns = segments + 1;
  // Running length along the profile, later divided by the total to give v. The points (0,1),
  // (1,1), (1,0) have lengths 0, 1, 2 and so v of 0, 0.5, 1.
  std::vector<float> arc(profile.size(), 0.0f);
  for (std::size_t i = 1; i < profile.size(); ++i)
    arc[i] = arc[i - 1] + glm::length(profile[i] - profile[i - 1]);
  // An empty profile or one whose points all coincide would otherwise divide by zero.
  float total = arc.empty() || arc.back() <= 0.0f ? 1.0f : arc.back();
  for (std::size_t i = 0; i < profile.size(); ++i) {
    // Runs one step past the last segment: that column repeats the first one's position with u =
    // 1. Sharing column 0 instead would squeeze the whole texture backwards into the last strip.
    for (int j = 0; j <= segments; ++j) {
      float u = static_cast<float>(j) / static_cast<float>(segments);
      float angle = u * glm::two_pi<float>();
      glm::vec3 p(profile[i].x * std::cos(angle), profile[i].y, profile[i].x * std::sin(angle));
      AddVertex(Apply(place, p), uv.At({u, arc[i] / total}));
    }
  }
  for (int i = 0; i + 1 < grid.rings; ++i) {
    for (int j = 0; j < segments; ++j) {
      // a and b are neighbours on ring i, d and c lie below them on the next ring. With 24
      // segments a ring has 25 columns, so ring 1, column 0 starts at first + 25 and its d is
      // first + 50. This order makes a downward profile face outwards.
      std::uint32_t a = grid.first + static_cast<std::uint32_t>(i * grid.columns + j);
      std::uint32_t b = a + 1;
      std::uint32_t d = a + static_cast<std::uint32_t>(grid.columns);
      std::uint32_t c = d + 1;
      AddQuad(a, b, c, d);
    }
  }
  return grid;
}

void MeshBuilder::Box(glm::vec3 center, glm::vec3 size, UvRect uv, const glm::mat4& place) {
  glm::vec3 h = size * 0.5f;
  float longest = std::max(size.x, std::max(size.y, size.z));
  // Guards the division by `longest`. A box flat in just one axis still gets its two large faces,
  // while the side faces collapse and are dropped.
  if (longest <= 0.0f) return;
  // Each face: its normal axis, and two in-plane axes chosen so that (u x v) = normal.
  struct Face {
    glm::vec3 normal, u, v;
  };
  static const Face faces[] = {
      {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
      {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
      {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
  };
  for (const Face& f : faces) {
    // A group per face stops the corners, which three faces share, from averaging their normals.
    NewSmoothingGroup();
    // The dot product picks the size along the face's axis; abs is needed because some axes point
    // in a negative direction.
    float eu = std::abs(glm::dot(f.u, size)), ev = std::abs(glm::dot(f.v, size));
    glm::vec3 c = center + f.normal * h;
    glm::vec3 du = f.u * (eu * 0.5f), dv = f.v * (ev * 0.5f);
    // For a size of (2, 1, 0.5) the +Z face spans 2 by 1 and gets UVs up to (1, 0.5), so the
    // texture has the same scale on all faces.
    glm::vec2 t(eu / longest, ev / longest);
    std::uint32_t a = AddVertex(Apply(place, c - du - dv), uv.At({0, 0}));
    std::uint32_t b = AddVertex(Apply(place, c + du - dv), uv.At({t.x, 0}));
    std::uint32_t cc = AddVertex(Apply(place, c + du + dv), uv.At(t));
    std::uint32_t d = AddVertex(Apply(place, c - du + dv), uv.At({0, t.y}));
    AddQuad(a, b, cc, d);
  }
  NewSmoothingGroup();
}

void MeshBuilder::Ellipsoid(glm::vec3 center, glm::vec3 radii, int segments, int rings, UvRect uv,
                            const glm::mat4& place) {
  // A half circle of radius 1, which the matrix below stretches to the radii. `rings` counts
  // steps, so the profile has one point more.
  std::vector<glm::vec2> profile;
  for (int i = 0; i <= rings; ++i) {
    float a = glm::pi<float>() * static_cast<float>(i) / static_cast<float>(rings);
    profile.push_back({std::sin(a), std::cos(a)});  // from the top pole down
  }
  // Applied right to left: scale, move to the centre, then `place`. The uneven scale does not harm
  // the normals, because Build computes them from the transformed positions.
  glm::mat4 m = place * glm::translate(glm::mat4(1.0f), center) * glm::scale(glm::mat4(1.0f), radii);
  NewSmoothingGroup();
  Revolve(profile, segments, uv, m);
  NewSmoothingGroup();
}

void MeshBuilder::Limb(glm::vec3 a, glm::vec3 b, float ra, float rb, int segments, UvRect uv) {
  glm::vec3 axis = b - a;
  float length = glm::length(axis);
  if (length <= 0.0f) return;
  glm::vec3 y = axis / length;
  // A limb within about 18 degrees of vertical would be nearly parallel to the Y helper and make
  // the cross product vanish, so X is used instead.
  glm::vec3 helper = std::abs(y.y) < 0.95f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
  glm::vec3 x = glm::normalize(glm::cross(helper, y));
  glm::vec3 z = glm::cross(x, y);
  // Columns of a right-handed frame with its origin at `a` and Y towards `b`; a mirrored frame
  // would turn the faces inside out.
  glm::mat4 frame(glm::vec4(x, 0), glm::vec4(y, 0), glm::vec4(z, 0), glm::vec4(a, 1));
  // Half spheres at both ends joined by a cone, from the far end back to the near end.
  std::vector<glm::vec2> profile;
  const int cap = 5;
  // From the tip at (0, length + rb) out to (rb, length). The next loop begins at (ra, 0), and the
  // segment between the two is the cone. The caps extend past both ends, so the limb is length +
  // ra + rb long.
  for (int i = 0; i <= cap; ++i) {
    float t = glm::half_pi<float>() * static_cast<float>(i) / cap;
    profile.push_back({rb * std::sin(t), length + rb * std::cos(t)});
  }
  for (int i = 0; i <= cap; ++i) {
    float t = glm::half_pi<float>() * (1.0f + static_cast<float>(i) / cap);
    profile.push_back({ra * std::sin(t), ra * std::cos(t)});
  }
  NewSmoothingGroup();
  Revolve(profile, segments, uv, frame);
  NewSmoothingGroup();
}

void MeshBuilder::ExtrudeOutline(const std::vector<glm::vec2>& outline, float z0, float z1, UvRect uv,
                                 const glm::mat4& place) {
  if (outline.size() < 3) return;
  glm::vec2 lo(1e9f), hi(-1e9f);
  for (glm::vec2 p : outline) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  // Both axes are divided by the larger side, which keeps the outline's proportions in the
  // texture.
  float extent = std::max(hi.x - lo.x, hi.y - lo.y);
  auto mapUv = [&](glm::vec2 p) { return uv.At((p - lo) / extent); };
  glm::vec2 centre(0.0f);
  for (glm::vec2 p : outline) centre += p / static_cast<float>(outline.size());
  // Caps as fans around the centroid: outlines here are star-shaped around it.
  for (int side = 0; side < 2; ++side) {
    NewSmoothingGroup();
    float z = side == 0 ? z1 : z0;
    std::uint32_t c = AddVertex(Apply(place, {centre, z}), mapUv(centre));
    std::uint32_t first = static_cast<std::uint32_t>(positions_.size());
    for (glm::vec2 p : outline) AddVertex(Apply(place, {p, z}), mapUv(p));
    std::uint32_t n = static_cast<std::uint32_t>(outline.size());
    for (std::uint32_t i = 0; i < n; ++i) {
      // The modulo closes the fan from the last point back to the first. The far cap swaps p and q
      // so that it faces the other way; both face outwards only if z1 is above z0.
      std::uint32_t p = first + i, q = first + (i + 1) % n;
      if (side == 0)
        AddTriangle(c, p, q);
      else
        AddTriangle(c, q, p);
    }
  }
  // Walls: one smoothing group so rounded outlines shade smoothly.
  NewSmoothingGroup();
  float perimeter = 0.0f;
  for (std::size_t i = 0; i < outline.size(); ++i)
    perimeter += glm::length(outline[(i + 1) % outline.size()] - outline[i]);
  float run = 0.0f;
  std::uint32_t first = static_cast<std::uint32_t>(positions_.size());
  // Visits the first point again at the end with u = 1, giving the wall its own seam as in
  // Revolve.
  for (std::size_t i = 0; i <= outline.size(); ++i) {
    glm::vec2 p = outline[i % outline.size()];
    if (i > 0) run += glm::length(p - outline[i - 1]);
    float u = run / perimeter;
    AddVertex(Apply(place, {p, z0}), uv.At({u, 0.0f}));
    // Depth is measured in units of the perimeter like u, so the texture is not stretched: a unit
    // square extruded by 1 gets v = 0.25. Very deep walls stop at 1.
    AddVertex(Apply(place, {p, z1}), uv.At({u, std::min(1.0f, (z1 - z0) / perimeter)}));
  }
  for (std::uint32_t i = 0; i < outline.size(); ++i) {
    std::uint32_t a = first + 2 * i;
    AddQuad(a, a + 2, a + 3, a + 1);
  }
  NewSmoothingGroup();
}

// `groups` needs an entry for each vertex. The cross products are summed without normalising,
// which is what weights each face by its area.
void WeldedNormals(engine::Mesh& mesh, const std::vector<int>& groups) {
  std::vector<glm::vec3> sums(mesh.vertices.size(), glm::vec3(0.0f));
  for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    std::uint32_t a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
    glm::vec3 area = glm::cross(mesh.vertices[b] - mesh.vertices[a], mesh.vertices[c] - mesh.vertices[a]);
    sums[a] += area;
    sums[b] += area;
    sums[c] += area;
  }
  using Key = std::tuple<long, long, long, int>;
  // Rounding also absorbs the tiny error of cos and sin at a full turn, so the two seam columns of
  // a revolved surface get the same key.
  auto keyOf = [&](std::size_t v) {
    glm::vec3 p = mesh.vertices[v] * 1e4f;  // positions equal to a tenth of a millimetre
    return Key{std::lround(p.x), std::lround(p.y), std::lround(p.z), groups[v]};
  };
  std::map<Key, glm::vec3> welded;
  // All sums must be gathered before any normal is read, hence two passes.
  for (std::size_t v = 0; v < sums.size(); ++v) welded[keyOf(v)] += sums[v];
  mesh.normals.resize(mesh.vertices.size());
  for (std::size_t v = 0; v < sums.size(); ++v) {
    glm::vec3 n = welded[keyOf(v)];
    float len = glm::length(n);
    // A vertex without triangles, or whose faces cancel out, gets an upward normal instead of a
    // division by zero.
    mesh.normals[v] = len > 1e-12f ? n / len : glm::vec3(0.0f, 1.0f, 0.0f);
  }
}

// Negating two axes is a rotation, not a mirroring, so the index order and the tangents' w stay
// valid.
void HalfTurn(engine::Mesh& mesh) {
  auto turn = [](glm::vec3 v) { return glm::vec3(-v.x, v.y, -v.z); };
  for (glm::vec3& v : mesh.vertices) v = turn(v);
  for (glm::vec3& n : mesh.normals) n = turn(n);
  for (glm::vec4& t : mesh.tangents) t = glm::vec4(turn(glm::vec3(t)), t.w);
  mesh.MarkChanged();
}

std::shared_ptr<engine::Mesh> MeshBuilder::Build(const std::string& name) const {
  auto mesh = std::make_shared<engine::Mesh>(name);
  mesh->vertices = positions_;
  mesh->uv = uvs_;
  mesh->colors = colors_;
  mesh->indices = indices_;
  // A lone sub-mesh starting at 0 covers the whole mesh and is not listed.
  if (subMeshStarts_.size() > 1 || (!subMeshStarts_.empty() && subMeshStarts_[0] != 0)) {
    std::vector<std::uint32_t> starts = subMeshStarts_;
    // Triangles added before the first BeginSubMesh get a sub-mesh of their own, which moves the
    // later ones up by one. Starts 0 and 36 with 60 indices give the ranges {0, 36} and {36, 24}.
    if (starts.front() != 0) starts.insert(starts.begin(), 0);
    for (std::size_t i = 0; i < starts.size(); ++i) {
      std::uint32_t end = i + 1 < starts.size() ? starts[i + 1] : static_cast<std::uint32_t>(indices_.size());
      mesh->subMeshes.push_back({starts[i], end - starts[i]});
    }
  }
  WeldedNormals(*mesh, groups_);
  mesh->RecalculateTangents();
  mesh->MarkChanged();
  return mesh;
}

}  // namespace content
