/*
 * Derives and checks the data that hangs off a mesh's vertex and index lists. The Recalculate
 * methods overwrite their results from the current lists; tangents read the normals, so normals
 * have to be up to date first. Normals and tangents look vertices up without a range check and
 * rely on indices that would pass Validate.
 */
#include "engine/render/Mesh.h"

#include <stdexcept>
#include <string>

namespace engine {

SubMesh Mesh::GetSubMesh(int index) const {
  if (subMeshes.empty()) {
    // With no sub-meshes listed, index 0 stands for the whole index list, matching subMeshCount(),
    // which reports 1.
    if (index != 0)
      throw std::out_of_range(name() + ": sub-mesh " + std::to_string(index) + " does not exist");
    return SubMesh{0, static_cast<std::uint32_t>(indices.size())};
  }
  if (index < 0 || index >= static_cast<int>(subMeshes.size()))
    throw std::out_of_range(name() + ": sub-mesh " + std::to_string(index) + " does not exist");
  return subMeshes[static_cast<std::size_t>(index)];
}

void Mesh::RecalculateBounds() {
  bounds_ = Bounds{};
  for (const glm::vec3& v : vertices) bounds_.Encapsulate(v);
}

void Mesh::RecalculateNormals() {
  normals.assign(vertices.size(), glm::vec3(0.0f));
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
    glm::vec3 a = vertices[indices[i]], b = vertices[indices[i + 1]], c = vertices[indices[i + 2]];
    glm::vec3 area = glm::cross(b - a, c - a);  // length is twice the area: weights by area
    for (std::size_t k = 0; k < 3; ++k) normals[indices[i + k]] += area;
  }
  for (glm::vec3& n : normals) {
    float len = glm::length(n);
    // A vertex used by no triangle, or whose faces cancel out, has a zero sum; it gets straight up
    // instead of a division by zero.
    n = len > 0.0f ? n / len : glm::vec3(0.0f, 1.0f, 0.0f);
  }
}

void Mesh::RecalculateTangents() {
  tangents.assign(vertices.size(), glm::vec4(0.0f));
  // Without a UV and a normal for each vertex the tangents stay zero, but the list still has one
  // entry per vertex.
  if (uv.size() != vertices.size() || normals.size() != vertices.size()) return;
  std::vector<glm::vec3> tan(vertices.size(), glm::vec3(0.0f)), bitan(vertices.size(), glm::vec3(0.0f));
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
    std::uint32_t i0 = indices[i], i1 = indices[i + 1], i2 = indices[i + 2];
    glm::vec3 e1 = vertices[i1] - vertices[i0], e2 = vertices[i2] - vertices[i0];
    glm::vec2 d1 = uv[i1] - uv[i0], d2 = uv[i2] - uv[i0];
    // Solves e1 = d1.x*t + d1.y*b and e2 = d2.x*t + d2.y*b for t and b. With d1 = (1, 0) and d2 =
    // (0, 1), det is 1, t is e1 and b is e2.
    float det = d1.x * d2.y - d2.x * d1.y;
    // The triangle's UVs span no area, so it has no tangent direction to add.
    if (det == 0.0f) continue;
    float r = 1.0f / det;
    glm::vec3 t = (e1 * d2.y - e2 * d1.y) * r;
    glm::vec3 b = (e2 * d1.x - e1 * d2.x) * r;
    for (std::uint32_t v : {i0, i1, i2}) {
      tan[v] += t;
      bitan[v] += b;
    }
  }
  for (std::size_t v = 0; v < vertices.size(); ++v) {
    glm::vec3 n = normals[v];
    glm::vec3 t = tan[v] - n * glm::dot(n, tan[v]);  // Gram-Schmidt against the normal
    float len = glm::length(t);
    if (len < 1e-8f) {
      // No usable tangent was gathered, so one perpendicular to the normal is made up. X is
      // avoided when the normal is close to it, since the cross product would shrink towards zero.
      glm::vec3 axis = std::abs(n.x) < 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
      t = glm::normalize(glm::cross(axis, n));
    } else {
      t /= len;
    }
    // Mirrored UVs turn the bitangent against cross(n, t), which w records as -1.
    float w = glm::dot(glm::cross(n, t), bitan[v]) < 0.0f ? -1.0f : 1.0f;
    tangents[v] = glm::vec4(t, w);
  }
}

void Mesh::Validate() const {
  auto fail = [this](const std::string& what) { throw std::invalid_argument(name() + ": " + what); };
  std::size_t n = vertices.size();
  auto check = [&](std::size_t size, const char* what) {
    if (size != 0 && size != n)
      fail(std::string(what) + " has " + std::to_string(size) + " entries for " + std::to_string(n) +
           " vertices");
  };
  check(normals.size(), "normals");
  check(tangents.size(), "tangents");
  check(uv.size(), "uv");
  check(colors.size(), "colors");
  check(boneIndices.size(), "boneIndices");
  check(boneWeights.size(), "boneWeights");
  if (indices.size() % 3 != 0) fail("the index count is not a multiple of 3");
  for (std::uint32_t i : indices)
    if (i >= n) fail("index " + std::to_string(i) + " is past the last vertex");
  // With 20 bind poses, indices 0 to 19 pass; with none, only 0 does.
  for (const glm::ivec4& b : boneIndices)
    for (int k = 0; k < 4; ++k)
      if (b[k] < 0 || b[k] >= static_cast<int>(bindPoses.size()) + (bindPoses.empty() ? 1 : 0))
        fail("bone index " + std::to_string(b[k]) + " has no bind pose");
  // The start is widened to size_t before the addition, so where that is 64 bits the sum cannot
  // wrap past the check.
  for (const SubMesh& s : subMeshes)
    if (static_cast<std::size_t>(s.indexStart) + s.indexCount > indices.size() || s.indexCount % 3 != 0)
      fail("a sub-mesh lies outside the index list");
}

}  // namespace engine
