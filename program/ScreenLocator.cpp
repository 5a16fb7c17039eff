/*
 * Finds an object by name or path and turns it into a box in screen pixels with one point to
 * press. LocateOnScreen asks Find for the object, then takes one of two ways: a RectTransform
 * gives its rectangle directly, while a mesh is brought to world space by WorldVertices and
 * projected through the main camera. Nothing is cached, so each call walks the scenes again.
 */
#include "program/ScreenLocator.h"

#include <limits>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace program {
namespace {

// Depth first, a parent before its children. An inactive object ends the search of its whole
// subtree.
engine::GameObject* FindNamed(engine::Transform& at, const std::string& name) {
  engine::GameObject& object = at.gameObject();
  if (!object.activeInHierarchy()) return nullptr;
  if (object.name() == name) return &object;
  for (engine::Transform* child : at.children())
    if (engine::GameObject* found = FindNamed(*child, name)) return found;
  return nullptr;
}

// For "Hat/Brim" the first part is "Hat" and "Brim" is looked up below it. Only the first match
// under each root is tried; a miss moves on to the next root.
engine::GameObject* Find(engine::Engine& engine, const std::string& path) {
  const std::size_t slash = path.find('/');
  const std::string first = path.substr(0, slash);
  std::vector<engine::Scene*> scenes = engine.scenes().loadedScenes();
  scenes.push_back(&engine.scenes().persistentScene());
  for (engine::Scene* scene : scenes) {
    for (engine::GameObject* root : scene->rootObjects()) {
      engine::GameObject* found = FindNamed(root->transform(), first);
      if (found == nullptr) continue;
      if (slash == std::string::npos) return found;
      engine::Transform* below = found->transform().Find(path.substr(slash + 1));
      if (below != nullptr && below->gameObject().activeInHierarchy()) return &below->gameObject();
    }
  }
  return nullptr;
}

// The object's mesh in world space, as it is drawn this frame; empty without one.
std::vector<glm::vec3> WorldVertices(const engine::GameObject& object) {
  if (auto* skinned = object.GetComponent<engine::SkinnedMeshRenderer>();
      skinned != nullptr && skinned->sharedMesh) {
    // Baked vertices are returned as they come, without the matrix the static mesh needs below.
    engine::Mesh baked("");
    skinned->BakeMesh(baked);
    return baked.vertices;
  }
  auto* filter = object.GetComponent<engine::MeshFilter>();
  if (filter == nullptr || !filter->sharedMesh || object.GetComponent<engine::MeshRenderer>() == nullptr)
    return {};
  const glm::mat4 toWorld = object.transform().localToWorldMatrix();
  std::vector<glm::vec3> out;
  out.reserve(filter->sharedMesh->vertices.size());
  for (const glm::vec3& v : filter->sharedMesh->vertices) out.emplace_back(toWorld * glm::vec4(v, 1.0f));
  return out;
}

}  // namespace

std::optional<ScreenBox> LocateOnScreen(engine::Engine& engine, const std::string& path) {
  engine::GameObject* object = Find(engine, path);
  if (object == nullptr) return std::nullopt;
  if (auto* rect = dynamic_cast<engine::RectTransform*>(&object->transform())) {
    const engine::Rect area = rect->worldRect();
    return ScreenBox{area.min, area.min + area.size, area.min + area.size * 0.5f};
  }
  engine::Camera* camera = engine::Camera::main(engine);
  if (camera == nullptr) return std::nullopt;
  std::vector<glm::vec2> points;
  for (const glm::vec3& v : WorldVertices(*object)) {
    const glm::vec3 screen = camera->WorldToScreenPoint(v);
    // A vertex with z at or below zero is behind the camera and would stretch the box with a
    // meaningless projection.
    if (screen.z > 0.0f) points.emplace_back(screen);
  }
  if (points.empty()) return std::nullopt;
  ScreenBox box{points.front(), points.front(), points.front()};
  for (const glm::vec2& p : points) {
    box.min = glm::min(box.min, p);
    box.max = glm::max(box.max, p);
  }
  // The centre of the box can miss the mesh, so a vertex is chosen instead. Vertices (0,0), (10,0)
  // and (2,8) give the centre (5,4) and squared distances 41, 41 and 25, so the point is (2,8).
  const glm::vec2 centre = (box.min + box.max) * 0.5f;
  float nearest = std::numeric_limits<float>::max();
  for (const glm::vec2& p : points) {
    const float d = glm::dot(p - centre, p - centre);
    if (d < nearest) {
      nearest = d;
      box.point = p;
    }
  }
  return box;
}

}  // namespace program
