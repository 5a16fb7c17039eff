// Advances every enabled ParticleSystem of one engine once per frame, in the engine's
// late-tick phase (after LateUpdate, so particles start where scripts left their objects,
// just before rendering), by the frame's scaled delta time. Hands out the default random
// seeds and lets the render device walk the systems it has to draw. Depends on core.
//
// Wiring: one per Engine, made right after the Engine and before the first scene loads:
//   engine::particles::RegisterParticleTypes(engine.types());
//   auto particles = std::make_unique<engine::particles::ParticleSystems>(engine);
// At the engine's shutdown it leaves the frame, so it may go before or after its engine.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Fwd.h"
#include "engine/particles/Fwd.h"

namespace engine::particles {

class ParticleSystems {
 public:
  // Hooks into `engine`'s late-tick phase; throws std::logic_error if it already has one.
  explicit ParticleSystems(Engine& engine);
  ~ParticleSystems();
  ParticleSystems(const ParticleSystems&) = delete;
  ParticleSystems& operator=(const ParticleSystems&) = delete;

  // The particle systems of `engine`, or null.
  static ParticleSystems* Of(const Engine& engine);

  // The phase's work: simulates every enabled system, in the order they were enabled.
  void Advance(float deltaTime);

  // Enabled systems in enabling order; the device draws those with particles.
  const std::vector<ParticleSystem*>& systems() const { return systems_; }
  std::size_t systemCount() const { return systems_.size(); }

  // The default seed of the next system that plays without one; never 0.
  std::uint32_t NextSeed();
  // Seeds for systems of an engine without ParticleSystems (they do not simulate).
  static std::uint32_t FallbackSeed();

 private:
  friend class engine::ParticleSystem;
  void Add(ParticleSystem& system);
  void Remove(ParticleSystem& system);
  void Detach();

  Engine* engine_;
  bool isAttached_ = true;
  HandlerId phaseHandler_ = 0;
  HandlerId shutdownHandler_ = 0;
  std::vector<ParticleSystem*> systems_;
  std::uint32_t seedCounter_ = 0;
};

}  // namespace engine::particles
