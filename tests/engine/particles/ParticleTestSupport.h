// Shared pieces of the particle tests: an engine over tests/engine/particles/assets with
// the render and particle types and its ParticleSystems, and a helper that builds a
// system on a fresh object with its fields set before it wakes.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystems.h"
#include "engine/particles/ParticleTypes.h"
#include "engine/render/RenderTypes.h"
#include "tests/support/ErrorLines.h"

namespace engine::particles::testing {

inline std::string ParticleAssets() {
  return std::string(MILLINER_SOURCE_DIR) + "/tests/engine/particles/assets";
}

// A still system: no speed, no gravity, a long life, one cycle of 10 s, no particles
// unless a test asks for them.
inline void Quiet(ParticleSystem& s) {
  s.playOnAwake = false;
  s.looping = false;
  s.duration = 10.0f;
  s.emissionRate = 0.0f;
  s.burstCount = 0;
  s.startLifetime = {100.0f, 100.0f};
  s.startSpeed = {0.0f, 0.0f};
  s.startSize = {1.0f, 1.0f};
  s.shape.radius = 0.0f;
  s.seed = 7;
}

using test_support::Contains;

class ParticleTest : public ::testing::Test {
 protected:
  ParticleTest() : engine(ParticleAssets()), systems(engine) {
    Log::SetEchoToStderr(false);
    RegisterRenderTypes(engine.types(), engine.resources());
    RegisterParticleTypes(engine.types());
  }
  ~ParticleTest() override { Log::SetEchoToStderr(true); }

  // A system on a new root object, quiet (see Quiet) and then set up by `setup`, enabled
  // once its fields are set, as authored content would be.
  ParticleSystem& Make(const std::function<void(ParticleSystem&)>& setup = {},
                       const std::string& name = "Fx") {
    GameObject& object = engine.CreateObject(name);
    object.SetActive(false);
    auto& s = object.AddComponent<ParticleSystem>();
    Quiet(s);
    if (setup) setup(s);
    object.SetActive(true);
    return s;
  }
  void Step(int frames = 1, float seconds = 1.0f / 60) {
    for (int i = 0; i < frames; ++i) engine.Frame(seconds, {});
  }

  LogCapture log;  // first: it sees the engine's last lines too
  Engine engine;
  ParticleSystems systems;
};

}  // namespace engine::particles::testing
