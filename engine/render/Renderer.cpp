/*
 * Handles a renderer's move from a shared material to its own copy, and skinning on the CPU.
 * SetFloat and SetColor go through material(), so the first value set can be what makes the copy.
 * BakeMesh blends the matrices from BoneMatrices for each vertex.
 */
#include "engine/render/Renderer.h"

#include "engine/core/Transform.h"

namespace engine {

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
  if (sharedMaterials.empty())
    sharedMaterials.push_back(std::move(material));
  else
    sharedMaterials.front() = std::move(material);
  // Forgets the old copy, so that the next material() call copies the new material instead of
  // returning one no longer in the list.
  ownMaterial_ = nullptr;
}

std::shared_ptr<Material> Renderer::material() {
  if (ownMaterial_ == nullptr && !sharedMaterials.empty() && sharedMaterials.front() != nullptr) {
    ownMaterial_ = std::make_shared<Material>(*sharedMaterials.front());
    ownMaterial_->SetName(sharedMaterials.front()->name() + " (Instance)");
    // The copy takes the first slot, so users of sharedMaterials see its changes; later slots stay
    // shared. With no first material the result is null and the setters do nothing.
    sharedMaterials.front() = ownMaterial_;
  }
  return ownMaterial_;
}

void Renderer::SetFloat(const std::string& name, float value) {
  if (auto m = material()) m->SetFloat(name, value);
}

void Renderer::SetColor(const std::string& name, glm::vec4 rgba) {
  if (auto m = material()) m->SetColor(name, rgba);
}

std::vector<glm::mat4> SkinnedMeshRenderer::BoneMatrices() const {
  std::size_t count = sharedMesh ? sharedMesh->bindPoses.size() : 0;
  std::vector<glm::mat4> result(count, glm::mat4(1.0f));
  for (std::size_t i = 0; i < count && i < bones.size(); ++i)
    if (bones[i] != nullptr) result[i] = bones[i]->localToWorldMatrix() * sharedMesh->bindPoses[i];
  return result;
}

void SkinnedMeshRenderer::BakeMesh(Mesh& out) const {
  out = Mesh(sharedMesh ? sharedMesh->name() + " (Baked)" : "Baked");
  if (!sharedMesh) return;
  const Mesh& src = *sharedMesh;
  out.indices = src.indices;
  out.uv = src.uv;
  out.subMeshes = src.subMeshes;
  std::vector<glm::mat4> matrices = BoneMatrices();
  glm::mat4 rigid = transform().localToWorldMatrix();
  out.vertices.resize(src.vertices.size());
  out.normals.resize(src.normals.size());
  for (std::size_t v = 0; v < src.vertices.size(); ++v) {
    // Starts from zero because weighted matrices are summed: weights 0.75 and 0.25 give 0.75*A +
    // 0.25*B. Zero weights are skipped, so their bone index is never looked up.
    glm::mat4 m(0.0f);
    if (src.isSkinned() && !matrices.empty()) {
      for (int k = 0; k < 4; ++k) {
        float w = src.boneWeights[v][k];
        if (w != 0.0f) m += w * matrices[static_cast<std::size_t>(src.boneIndices[v][k])];
      }
    } else {
      // Bone matrices already lead to world space, so the renderer's own transform applies only to
      // an unskinned mesh.
      m = rigid;
    }
    out.vertices[v] = glm::vec3(m * glm::vec4(src.vertices[v], 1.0f));
    if (v < src.normals.size()) out.normals[v] = glm::normalize(glm::mat3(m) * src.normals[v]);
  }
  out.MarkChanged();
}

}  // namespace engine
