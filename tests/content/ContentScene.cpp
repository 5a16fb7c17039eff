/*
 * Populates an engine with content for tests. AddContentLoaders has to come first, since the other
 * functions load meshes and materials by name through the engine's resources. AddHat builds a hat
 * object with one child object per skeleton node and returns pointers to them, which SetPose later
 * uses to turn the same nodes. AddWorkshop places its parts through AddMesh, and AddCamera turns a
 * look-at target into Euler angles.
 */
#include "tests/content/ContentScene.h"

#include <cmath>

#include "content/meshes/MeshAssets.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/TextureLoader.h"

namespace content::testing {

void AddContentLoaders(engine::Engine& engine) {
  engine.resources().AddFallbackRoot(MILLINER_BINARY_DIR "/generated-assets");
  // The check lets an engine that already has a texture loader keep it.
  if (!engine.resources().HasAssetLoader(typeid(engine::Texture)))
    engine::RegisterTextureLoader(engine.resources());
  RegisterMeshAssets(engine.resources());
}

HatObjects AddHat(engine::Engine& engine, const HatModel& model, const std::string& material, glm::vec3 at) {
  HatObjects out;
  out.hat = &engine.CreateObject("Hat");
  out.hat->transform().SetLocalPosition(at);
  out.renderer = &out.hat->AddComponent<engine::SkinnedMeshRenderer>();
  out.renderer->sharedMesh = model.mesh;
  out.renderer->SetSharedMaterial(engine.resources().LoadAsset<engine::Material>(material));
  // Sized by mesh bone and filled with null first, because the loop below meets nodes in skeleton
  // order and writes each bone at its own meshBone index.
  out.renderer->bones.assign(model.mesh->bindPoses.size(), nullptr);
  for (const SkeletonNode& node : model.skeleton) {
    engine::GameObject& object = engine.CreateObject(node.name);
    // A node's parent index looks up nodes created earlier in this loop, so the skeleton must list
    // parents before their children. A negative index hangs the node on the hat itself.
    engine::Transform* parent =
        node.parent < 0 ? &out.hat->transform() : out.nodes[static_cast<std::size_t>(node.parent)];
    object.transform().SetParent(parent, false);
    object.transform().SetLocalPosition(node.localPosition);
    object.transform().SetLocalEulerAngles(node.startEulerAngles);
    out.nodes.push_back(&object.transform());
    // A node with a negative meshBone is still created and can carry children, but it moves no
    // vertices directly.
    if (node.meshBone >= 0)
      out.renderer->bones[static_cast<std::size_t>(node.meshBone)] = &object.transform();
  }
  // Needs a skeleton with at least one node; the first one becomes the root.
  out.renderer->rootBone = out.nodes.front();
  return out;
}

// Picks the pose through a member pointer, such as &SkeletonNode::formedEulerAngles. Nodes are
// matched by index, so the model must be the one the hat was built from.
void SetPose(HatObjects& hat, const HatModel& model, glm::vec3 SkeletonNode::*pose) {
  for (std::size_t i = 0; i < model.skeleton.size(); ++i)
    hat.nodes[i]->SetLocalEulerAngles(model.skeleton[i].*pose);
}

engine::GameObject& AddMesh(engine::Engine& engine, const std::string& mesh,
                            const std::vector<std::string>& materials, glm::vec3 at, glm::vec3 euler) {
  engine::GameObject& object = engine.CreateObject(mesh);
  object.transform().SetLocalPosition(at);
  object.transform().SetLocalEulerAngles(euler);
  object.AddComponent<engine::MeshFilter>().sharedMesh = engine.resources().LoadAsset<engine::Mesh>(mesh);
  auto& renderer = object.AddComponent<engine::MeshRenderer>();
  for (const std::string& m : materials)
    renderer.sharedMaterials.push_back(engine.resources().LoadAsset<engine::Material>(m));
  return object;
}

void AddWorkshop(engine::Engine& engine) {
  const char* const parts[][2] = {{"WorkshopFloor", "WorkshopFloor"},
                                  {"WorkshopWalls", "WorkshopWalls"},
                                  {"WorkshopTrim", "WorkshopTrim"},
                                  {"WorkshopOutside", "WorkshopOutside"},
                                  {"WorkTable", "WorkTable"},
                                  {"WorkshopShelves", "WorkshopShelves"},
                                  {"HatBoxes", "HatBoxes"}};
  for (const auto& part : parts) AddMesh(engine, part[0], {part[1]});
}

engine::Camera& AddCamera(engine::Engine& engine, glm::vec3 position, glm::vec3 target, float fieldOfView) {
  engine::GameObject& object = engine.CreateObject("Camera");
  // From (0, 3, -4) to the origin d is (0, -3, 4), which gives yaw 0 and pitch atan2(3, 4), about
  // 36.9 degrees. Negating d.y makes a downward look a positive pitch.
  glm::vec3 d = target - position;
  float yaw = glm::degrees(std::atan2(d.x, d.z));
  float pitch = glm::degrees(std::atan2(-d.y, std::sqrt(d.x * d.x + d.z * d.z)));
  object.transform().SetLocalPosition(position);
  object.transform().SetLocalEulerAngles({pitch, yaw, 0.0f});
  engine::Camera& camera = object.AddComponent<engine::Camera>();
  camera.fieldOfView = fieldOfView;
  camera.backgroundColor = {0.1f, 0.1f, 0.12f, 1.0f};
  return camera;
}

}  // namespace content::testing
