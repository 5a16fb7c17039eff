// The GL device's camera pass: clears, then every visible renderer, opaque first and
// transparent back to front.
#include <algorithm>

#include <GLES3/gl3.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/gl/GlDevice.h"

namespace engine::gl {
namespace {

struct DrawItem {
  const Mesh* mesh = nullptr;
  int subMesh = 0;
  const Material* material = nullptr;
  glm::mat4 model{1.0f};
  const std::vector<glm::mat4>* bones = nullptr;
  float distance = 0.0f;  // from the camera, for sorting transparent items
};

bool Visible(const Component& c, const Camera& camera) {
  int layer = c.gameObject().layer();
  return c.isActiveAndEnabled() && layer >= 0 && layer < 32 && ((camera.cullingMask >> layer) & 1) != 0;
}

template <class R>
std::vector<R*> AllOf(Engine& engine) {
  std::vector<R*> out;
  std::vector<Scene*> scenes = engine.scenes().loadedScenes();
  scenes.push_back(&engine.scenes().persistentScene());
  for (Scene* scene : scenes)
    for (R* r : scene->FindAll<R>()) out.push_back(r);
  return out;
}

}  // namespace

void GlDevice::RenderCamera(Engine& engine, Camera& camera, const ShaderGlobals& globals) {
  time_ = static_cast<float>(engine.time().time());
  BindTarget(camera.targetTexture.get());
  if (camera.clearFlags != CameraClearFlags::Nothing) {
    GLbitfield bits = GL_DEPTH_BUFFER_BIT;
    if (camera.clearFlags != CameraClearFlags::Depth) {
      bits |= GL_COLOR_BUFFER_BIT;
      glm::vec4 c = camera.backgroundColor;
      glClearColor(c.r, c.g, c.b, c.a);
    }
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glClear(bits);
  }
  glm::vec3 eye = camera.transform().position();
  SetViewProjection(camera.worldToCameraMatrix(), camera.projectionMatrix(), eye);

  // Bone matrices live for the pass: items point into this list.
  std::vector<std::vector<glm::mat4>> boneSets;
  std::vector<DrawItem> items;
  auto add = [&](const Renderer& renderer, const Mesh& mesh, const glm::mat4& model,
                 const std::vector<glm::mat4>* bones, glm::vec3 centre) {
    int count = std::min<int>(mesh.subMeshCount(), static_cast<int>(renderer.sharedMaterials.size()));
    for (int i = 0; i < count; ++i) {
      const Material* material = renderer.sharedMaterials[static_cast<std::size_t>(i)].get();
      if (material == nullptr) continue;
      items.push_back({&mesh, i, material, model, bones, glm::distance(centre, eye)});
    }
  };
  for (MeshRenderer* r : AllOf<MeshRenderer>(engine)) {
    if (!Visible(*r, camera)) continue;
    MeshFilter* filter = r->GetComponent<MeshFilter>();
    if (filter == nullptr || !filter->sharedMesh) continue;
    glm::mat4 model = r->transform().localToWorldMatrix();
    const Mesh& mesh = *filter->sharedMesh;
    glm::vec3 centre = mesh.bounds().empty() ? glm::vec3(0.0f) : mesh.bounds().center();
    add(*r, mesh, model, nullptr, glm::vec3(model * glm::vec4(centre, 1.0f)));
  }
  std::vector<SkinnedMeshRenderer*> skinned = AllOf<SkinnedMeshRenderer>(engine);
  boneSets.reserve(skinned.size());
  for (SkinnedMeshRenderer* r : skinned) {
    if (!Visible(*r, camera) || !r->sharedMesh) continue;
    const Mesh& mesh = *r->sharedMesh;
    if (mesh.isSkinned() && static_cast<int>(mesh.bindPoses.size()) <= MAX_BONES) {
      boneSets.push_back(r->BoneMatrices());
      add(*r, mesh, glm::mat4(1.0f), &boneSets.back(), r->transform().position());
    } else {
      if (mesh.isSkinned())
        ErrorOnce("bones:" + mesh.name(), "GL device: mesh '" + mesh.name() + "' has more than " +
                                              std::to_string(MAX_BONES) +
                                              " bones; it is drawn in its bind pose");
      glm::mat4 model = r->transform().localToWorldMatrix();
      add(*r, mesh, model, nullptr, r->transform().position());
    }
  }
  std::stable_sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
    bool at = a.material->transparent(), bt = b.material->transparent();
    if (at != bt) return !at;
    if (a.material->renderQueue != b.material->renderQueue)
      return a.material->renderQueue < b.material->renderQueue;
    return at && a.distance > b.distance;  // transparent: far ones first
  });
  for (const DrawItem& item : items) {
    DrawParams params;
    params.model = item.model;
    params.bones = item.bones;
    params.blend = item.material->transparent();
    params.depthTest = true;
    params.depthWrite = !item.material->transparent();
    DrawNow(*item.mesh, item.subMesh, *item.material, globals, params);
  }
}

void GlDevice::RenderUi(Engine&) {
  // Screen-space canvases are drawn here once their renderer exists.
}

}  // namespace engine::gl
