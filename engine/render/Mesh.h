// Triangle mesh data in the mesh's local space, shared by renderers and colliders.
// Skinned meshes add up to four bone influences per vertex and one bind pose per bone
// (the inverse of the bone's local-to-mesh matrix at bind time).
#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Asset.h"
#include "engine/math/Bounds.h"
#include "engine/render/DeviceObject.h"

namespace engine {

struct SubMesh {
  std::uint32_t indexStart = 0;
  std::uint32_t indexCount = 0;
};

class Mesh : public Asset {
 public:
  using Asset::Asset;

  std::vector<glm::vec3> vertices;
  std::vector<glm::vec3> normals;       // empty or one per vertex
  std::vector<glm::vec4> tangents;      // empty or one per vertex (w = handedness)
  std::vector<glm::vec2> uv;            // empty or one per vertex
  std::vector<glm::vec4> colors;        // empty or one per vertex
  std::vector<std::uint32_t> indices;   // three per triangle
  std::vector<SubMesh> subMeshes;       // empty means one sub-mesh over all indices
  std::vector<glm::ivec4> boneIndices;  // empty or one per vertex
  std::vector<glm::vec4> boneWeights;   // empty or one per vertex, summing to 1
  std::vector<glm::mat4> bindPoses;     // one per bone

  std::size_t triangleCount() const { return indices.size() / 3; }
  bool isSkinned() const { return !boneWeights.empty() && !bindPoses.empty(); }
  int subMeshCount() const { return subMeshes.empty() ? 1 : static_cast<int>(subMeshes.size()); }
  SubMesh GetSubMesh(int index) const;

  const Bounds& bounds() const { return bounds_; }
  void RecalculateBounds();
  // Smooth normals: the area-weighted average of the faces around each vertex.
  void RecalculateNormals();
  // Tangents from positions, normals and UVs, for normal mapping.
  void RecalculateTangents();
  // Throws std::invalid_argument naming the first inconsistency (sizes, indices, bones).
  void Validate() const;

  // Bumped after a change, so a device knows to upload again.
  std::uint64_t version() const { return version_; }
  void MarkChanged() {
    ++version_;
    RecalculateBounds();
  }
  DeviceSlot device;

 private:
  Bounds bounds_;
  std::uint64_t version_ = 0;
};

}  // namespace engine
