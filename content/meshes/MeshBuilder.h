// Accumulates triangles for the content generators: vertices with UVs and colours,
// sub-meshes, surfaces of revolution, boxes and ellipsoids, then smooth normals welded
// across UV seams and tangents. Depends on the engine's Mesh only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Mesh.h"

namespace content {

// A rectangle of texture space that a part's UVs are mapped into.
struct UvRect {
  glm::vec2 min{0.0f};
  glm::vec2 max{1.0f};
  glm::vec2 At(glm::vec2 t) const { return min + (max - min) * t; }
};

// The vertex rows of one surface of revolution: ring i, column j is first + i * columns + j.
struct RevolvedGrid {
  std::uint32_t first = 0;
  int rings = 0;
  int columns = 0;
};

class MeshBuilder {
 public:
  // Colour of the vertices added from now on.
  void SetColor(glm::vec4 color) { color_ = color; }
  // Vertices of one smoothing group that share a position share one normal; a new group
  // gives a hard edge against everything added before.
  int NewSmoothingGroup() { return ++group_; }
  // Starts a sub-mesh (drawn with the renderer's next material) at the current triangle.
  void BeginSubMesh();

  std::uint32_t AddVertex(glm::vec3 position, glm::vec2 uv);
  void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
  // Counter-clockwise seen from the front.
  void AddQuad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d);

  // Turns a profile of (radius, height) points around the Y axis, `segments` steps over the
  // full circle, with one duplicated column at the UV seam (u = 0 and u = 1). v follows the
  // profile's arc length. Front faces are on the left of the profile's direction in the
  // (radius, height) plane: a profile from the top pole outwards and down faces out.
  // Zero-area triangles at the poles are left out. `place` maps each point into the mesh.
  RevolvedGrid Revolve(const std::vector<glm::vec2>& profile, int segments, UvRect uv,
                       const glm::mat4& place = glm::mat4(1.0f));
  // A box with hard edges; each face's UVs keep the face's proportions within `uv`.
  void Box(glm::vec3 center, glm::vec3 size, UvRect uv, const glm::mat4& place = glm::mat4(1.0f));
  // An ellipsoid as a surface of revolution.
  void Ellipsoid(glm::vec3 center, glm::vec3 radii, int segments, int rings, UvRect uv,
                 const glm::mat4& place = glm::mat4(1.0f));
  // A capsule-like limb from `a` to `b` of radius ra at a and rb at b.
  void Limb(glm::vec3 a, glm::vec3 b, float ra, float rb, int segments, UvRect uv);
  // A flat polygon extruded along Z from z0 to z1 (outline counter-clockwise in XY).
  void ExtrudeOutline(const std::vector<glm::vec2>& outline, float z0, float z1, UvRect uv,
                      const glm::mat4& place = glm::mat4(1.0f));

  std::size_t vertexCount() const { return positions_.size(); }
  glm::vec3 Position(std::uint32_t index) const { return positions_[index]; }
  void SetPosition(std::uint32_t index, glm::vec3 position) { positions_[index] = position; }

  // The finished mesh: welded smooth normals, tangents, bounds and sub-meshes.
  std::shared_ptr<engine::Mesh> Build(const std::string& name) const;

 private:
  std::vector<glm::vec3> positions_;
  std::vector<glm::vec2> uvs_;
  std::vector<glm::vec4> colors_;
  std::vector<int> groups_;
  std::vector<std::uint32_t> indices_;
  std::vector<std::uint32_t> subMeshStarts_;
  glm::vec4 color_{1.0f};
  int group_ = 0;
};

// Turns a finished mesh half round the Y axis (x and z negated): parts modelled facing +Z
// then face -Z, towards the engine's cameras, which look along +Z.
void HalfTurn(engine::Mesh& mesh);

// Smooth normals where vertices at one position in one group share the area-weighted
// average of their faces: seams in UV space do not show as creases in the shading.
void WeldedNormals(engine::Mesh& mesh, const std::vector<int>& groups);

}  // namespace content
