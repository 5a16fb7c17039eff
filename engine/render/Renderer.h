// Components that draw meshes: MeshFilter holds the mesh of a MeshRenderer on the same
// object; SkinnedMeshRenderer holds its own mesh and the bone transforms that deform it.
// A renderer shares its materials until `material()` is asked for, which gives it its own
// copy of the first one (the "own material" that steps change without touching others).
// Animation clips' "material.*" properties land on that own material.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/IAnimatedProperties.h"
#include "engine/core/AuthoredData.h"
#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

class Renderer : public Component, public anim::IAnimatedProperties {
 public:
  std::vector<std::shared_ptr<Material>> sharedMaterials;
  int sortingOrder = 0;
  bool castShadows = false;

  std::shared_ptr<Material> sharedMaterial() const {
    return sharedMaterials.empty() ? nullptr : sharedMaterials.front();
  }
  void SetSharedMaterial(std::shared_ptr<Material> material);
  // The renderer's own copy of its first material, made on the first call.
  std::shared_ptr<Material> material();
  bool hasOwnMaterial() const { return ownMaterial_ != nullptr; }

  void SetFloat(const std::string& name, float value) override;
  void SetColor(const std::string& name, glm::vec4 rgba) override;

  bool IsPassive() const override { return true; }

  static void Describe(FieldList<Renderer>& f) {
    f.Add("materials", &Renderer::sharedMaterials).Add("sortingOrder", &Renderer::sortingOrder);
  }

 private:
  std::shared_ptr<Material> ownMaterial_;
};

class MeshFilter : public Component {
 public:
  std::shared_ptr<Mesh> sharedMesh;
  bool IsPassive() const override { return true; }
  static void Describe(FieldList<MeshFilter>& f) { f.Add("mesh", &MeshFilter::sharedMesh); }
};

class MeshRenderer : public Renderer {
 public:
  static void Describe(FieldList<MeshRenderer>& f) { f.Inherit<Renderer>(); }
};

// Vertices follow `bones` (mesh bone index i -> bones[i]) by linear-blend skinning; the
// mesh's bind poses map mesh space to each bone's space at bind time. World position of a
// vertex: sum of weight x bones[i].localToWorld x bindPoses[i] x vertex.
class SkinnedMeshRenderer : public Renderer {
 public:
  std::shared_ptr<Mesh> sharedMesh;
  std::vector<Transform*> bones;
  Transform* rootBone = nullptr;

  // The skinning matrices of this frame, one per bone (identity where a bone is missing).
  std::vector<glm::mat4> BoneMatrices() const;
  // The deformed mesh in world space, on the CPU (for tests and tools).
  void BakeMesh(Mesh& out) const;

  static void Describe(FieldList<SkinnedMeshRenderer>& f) {
    f.Inherit<Renderer>()
        .Add("mesh", &SkinnedMeshRenderer::sharedMesh)
        .Add("bones", &SkinnedMeshRenderer::bones)
        .Add("rootBone", &SkinnedMeshRenderer::rootBone);
  }
};

}  // namespace engine
