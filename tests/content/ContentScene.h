// Builds content into an engine for tests: resources with the mesh and texture loaders
// and the generated art root, a hat with its skeleton as child objects, the workshop,
// a customer and cameras placed by look-at.
#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "content/meshes/HatGenerator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

namespace content::testing {

// The texture and mesh loaders, and the build tree's generated art after assets/.
void AddContentLoaders(engine::Engine& engine);

struct HatObjects {
  engine::GameObject* hat = nullptr;  // the mesh object
  engine::SkinnedMeshRenderer* renderer = nullptr;
  std::vector<engine::Transform*> nodes;  // one per skeleton node
};

// A hat from a mesh asset and its material, bones in their start (bent) pose.
HatObjects AddHat(engine::Engine& engine, const HatModel& model, const std::string& material, glm::vec3 at);
void SetPose(HatObjects& hat, const HatModel& model, glm::vec3 SkeletonNode::*pose);
engine::GameObject& AddMesh(engine::Engine& engine, const std::string& mesh,
                            const std::vector<std::string>& materials, glm::vec3 at = glm::vec3(0.0f),
                            glm::vec3 euler = glm::vec3(0.0f));
void AddWorkshop(engine::Engine& engine);
engine::Camera& AddCamera(engine::Engine& engine, glm::vec3 position, glm::vec3 target,
                          float fieldOfView = 45.0f);

}  // namespace content::testing
