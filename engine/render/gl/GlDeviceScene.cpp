// The GL device's camera pass: clears, then every visible renderer whose bounds meet the
// view, opaque front to back (so the early depth test skips hidden pixels) and transparent
// back to front, then the particle systems as camera-facing quads.
#include <algorithm>
#include <limits>

#include <GLES3/gl3.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystems.h"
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
  float distance = 0.0f;  // from the camera to the centre, for sorting transparent items
  float farDepth = 0.0f;  // view depth of the far side of the bounds, for sorting opaque ones
};

// How far in front of the camera the farthest corner of `local` under `model` lies. Opaque
// things sort by it rather than by their centre: the walls and the floor around the camera
// have their centre close by, yet stand behind everything else.
float FarDepth(const Bounds& local, const glm::mat4& model, const glm::mat4& view) {
  if (local.empty()) return -(view * model * glm::vec4(0, 0, 0, 1)).z;
  glm::mat4 toView = view * model;
  float farthest = std::numeric_limits<float>::lowest();
  for (int i = 0; i < 8; ++i) {
    glm::vec3 p{(i & 1) ? local.max.x : local.min.x, (i & 2) ? local.max.y : local.min.y,
                (i & 4) ? local.max.z : local.min.z};
    farthest = std::max(farthest, -(toView * glm::vec4(p, 1.0f)).z);
  }
  return farthest;
}

// The six planes of a view-projection's clip volume (xyz inward normal, w offset), from the
// rows of the matrix.
struct Frustum {
  glm::vec4 planes[6];
  explicit Frustum(const glm::mat4& viewProjection) {
    glm::mat4 m = glm::transpose(viewProjection);  // rows as columns
    planes[0] = m[3] + m[0];
    planes[1] = m[3] - m[0];
    planes[2] = m[3] + m[1];
    planes[3] = m[3] - m[1];
    planes[4] = m[3] + m[2];
    planes[5] = m[3] - m[2];
  }
  // Whether the box `local` under `model` may be seen: false only when its eight corners lie
  // all outside one plane.
  bool MayContain(const Bounds& local, const glm::mat4& model) const {
    glm::vec4 corners[8];
    for (int i = 0; i < 8; ++i) {
      glm::vec3 p{(i & 1) ? local.max.x : local.min.x, (i & 2) ? local.max.y : local.min.y,
                  (i & 4) ? local.max.z : local.min.z};
      corners[i] = model * glm::vec4(p, 1.0f);
    }
    for (const glm::vec4& plane : planes) {
      int outside = 0;
      for (const glm::vec4& c : corners)
        if (glm::dot(plane, c) < 0.0f) ++outside;
      if (outside == 8) return false;
    }
    return true;
  }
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
  const bool isFullClear =
      camera.clearFlags == CameraClearFlags::SolidColor || camera.clearFlags == CameraClearFlags::Skybox;
  if (target_ == nullptr) {
    // This camera's clear stands in for the frame's own black one.
    if (isFullClear)
      isScreenClearPending_ = false;
    else
      ClearPendingScreen();
  }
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
    ++stats_.clears;
  }
  glm::vec3 eye = camera.transform().position();
  SetViewProjection(camera.worldToCameraMatrix(), camera.projectionMatrix(), eye);
  const Frustum frustum(projection_ * view_);

  // Bone matrices live for the pass: items point into this list.
  std::vector<std::vector<glm::mat4>> boneSets;
  std::vector<DrawItem> items;
  auto add = [&](const Renderer& renderer, const Mesh& mesh, const glm::mat4& model,
                 const std::vector<glm::mat4>* bones, glm::vec3 centre, float farDepth) {
    int count = std::min<int>(mesh.subMeshCount(), static_cast<int>(renderer.sharedMaterials.size()));
    for (int i = 0; i < count; ++i) {
      const Material* material = renderer.sharedMaterials[static_cast<std::size_t>(i)].get();
      if (material == nullptr) continue;
      items.push_back({&mesh, i, material, model, bones, glm::distance(centre, eye), farDepth});
    }
  };
  for (MeshRenderer* r : AllOf<MeshRenderer>(engine)) {
    if (!Visible(*r, camera)) continue;
    MeshFilter* filter = r->GetComponent<MeshFilter>();
    if (filter == nullptr || !filter->sharedMesh) continue;
    glm::mat4 model = r->transform().localToWorldMatrix();
    const Mesh& mesh = *filter->sharedMesh;
    if (!mesh.bounds().empty() && !frustum.MayContain(mesh.bounds(), model)) {
      ++stats_.culled;
      continue;
    }
    glm::vec3 centre = mesh.bounds().empty() ? glm::vec3(0.0f) : mesh.bounds().center();
    add(*r, mesh, model, nullptr, glm::vec3(model * glm::vec4(centre, 1.0f)),
        FarDepth(mesh.bounds(), model, view_));
  }
  std::vector<SkinnedMeshRenderer*> skinned = AllOf<SkinnedMeshRenderer>(engine);
  boneSets.reserve(skinned.size());
  for (SkinnedMeshRenderer* r : skinned) {
    if (!Visible(*r, camera) || !r->sharedMesh) continue;
    const Mesh& mesh = *r->sharedMesh;
    if (mesh.isSkinned() && static_cast<int>(mesh.bindPoses.size()) <= MAX_BONES) {
      boneSets.push_back(r->BoneMatrices());
      // Sorted by the bind pose's bounds where the renderer stands; never culled, as the
      // bones may carry the vertices anywhere.
      add(*r, mesh, glm::mat4(1.0f), &boneSets.back(), r->transform().position(),
          FarDepth(mesh.bounds(), r->transform().localToWorldMatrix(), view_));
    } else {
      if (mesh.isSkinned())
        ErrorOnce("bones:" + mesh.name(), "GL device: mesh '" + mesh.name() + "' has more than " +
                                              std::to_string(MAX_BONES) +
                                              " bones; it is drawn in its bind pose");
      glm::mat4 model = r->transform().localToWorldMatrix();
      add(*r, mesh, model, nullptr, r->transform().position(), FarDepth(mesh.bounds(), model, view_));
    }
  }
  std::stable_sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
    bool at = a.material->transparent(), bt = b.material->transparent();
    if (at != bt) return !at;
    if (a.material->renderQueue != b.material->renderQueue)
      return a.material->renderQueue < b.material->renderQueue;
    return at ? a.distance > b.distance : a.farDepth < b.farDepth;
  });
  for (const DrawItem& item : items) {
    DrawParams params;
    params.model = item.model;
    params.bones = item.bones;
    params.blend = item.material->transparent();
    params.depthTest = true;
    params.depthWrite = !item.material->transparent();
    params.cullBackFaces = item.material->cullBackFaces;
    DrawNow(*item.mesh, item.subMesh, *item.material, globals, params);
  }
  DrawParticles(engine, camera, globals);
}

void GlDevice::DrawParticles(Engine& engine, Camera& camera, const ShaderGlobals& globals) {
  std::vector<ParticleSystem*> systems;
  if (const particles::ParticleSystems* all = particles::ParticleSystems::Of(engine))
    systems = all->systems();
  else
    systems = AllOf<ParticleSystem>(engine);
  glm::vec3 eye = camera.transform().position();
  // Far systems first, as for other transparent things.
  std::stable_sort(systems.begin(), systems.end(), [&](ParticleSystem* a, ParticleSystem* b) {
    return glm::distance(a->transform().position(), eye) > glm::distance(b->transform().position(), eye);
  });
  glm::vec3 right = camera.transform().right(), up = camera.transform().up();
  Mesh& quads = *particleQuads_;
  for (ParticleSystem* system : systems) {
    if (system->particleCount() == 0 || !system->material || !Visible(*system, camera)) continue;
    quads.vertices.clear();
    quads.uv.clear();
    quads.colors.clear();
    quads.indices.clear();
    for (const Particle& p : system->particles()) {
      glm::vec3 r = right * (p.size * 0.5f), u = up * (p.size * 0.5f);
      auto base = static_cast<std::uint32_t>(quads.vertices.size());
      quads.vertices.insert(quads.vertices.end(),
                            {p.position - r - u, p.position - r + u, p.position + r + u, p.position + r - u});
      quads.uv.insert(quads.uv.end(), {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
      quads.colors.insert(quads.colors.end(), 4, p.color);
      for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) quads.indices.push_back(base + i);
    }
    quads.MarkChanged();
    DrawParams params;
    params.blend = true;
    params.additive = system->blendAdditive;
    params.depthTest = true;
    DrawNow(quads, 0, *system->material, globals, params);
  }
}

void GlDevice::RenderUi(Engine& engine) {
  // Over everything the cameras drew, on the screen.
  BindTarget(nullptr);
  ClearPendingScreen();
  ui_->Render(engine, targetSize_);
}

}  // namespace engine::gl
