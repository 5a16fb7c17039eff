// A step tool built in code: a root with the InstrumentView, a carrier under it and the
// visible tool (authored scale 2) with working particles under the carrier.
#pragma once

#include "engine/core/Scene.h"
#include "engine/particles/ParticleSystem.h"
#include "game/creation/tools/InstrumentView.h"
#include "tests/game/creation/steps/StepFixture.h"

namespace steps_testing {

struct Tool {
  explicit Tool(StepWorld& world, const char* name = "Tool") {
    engine::GameObject& root = world.Make(name);
    root.SetActive(false);
    engine::GameObject& carrier = world.Make("Carrier", &root.transform());
    engine::GameObject& tool = world.Make("Instrument", &carrier.transform());
    tool.transform().SetLocalScale(glm::vec3(2.0f));
    particles = &tool.AddComponent<engine::ParticleSystem>();
    particlesMaterial = std::make_shared<engine::Material>(nullptr, "Particles");
    view = &root.AddComponent<Game::View::InstrumentView>();
    view->instrumentParent = &carrier.transform();
    view->instrument = &tool;
    view->particleSystem = particles;
    view->particlesMaterial = particlesMaterial;
    view->appearParticles = world.engine.resources().LoadTemplate("StepBurst");
    tool.SetActive(false);
    root.SetActive(true);
  }
  engine::Transform& carrier() const { return *view->instrumentParent; }
  engine::GameObject& instrument() const { return *view->instrument; }

  Game::View::InstrumentView* view = nullptr;
  engine::ParticleSystem* particles = nullptr;
  std::shared_ptr<engine::Material> particlesMaterial;
};

// Live appear bursts in every scene.
inline int BurstCount(StepWorld& world) {
  int n = 0;
  std::vector<engine::Scene*> scenes = world.engine.scenes().loadedScenes();
  scenes.push_back(&world.engine.scenes().persistentScene());
  for (engine::Scene* scene : scenes)
    for (engine::GameObject* root : scene->rootObjects())
      if (root->name() == "StepBurst" && !root->isDestroyed()) ++n;
  return n;
}

}  // namespace steps_testing
