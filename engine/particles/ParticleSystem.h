// The ParticleSystem component: emits, moves and ages a pool of CPU particles (steam,
// chips, paint, confetti) that the render device draws as camera-facing quads. It owns its
// particle pool; the per-engine ParticleSystems advances it once per frame. Depends on core
// and the material type of render, never on a device.
//
// Playback: Play() starts an emission cycle of `duration` seconds (with `burstCount`
// particles at its start, repeated every cycle when looping); Stop() ends the emission
// but lets the live particles finish their lives; Clear() removes the live particles.
// The system counts as playing until its emission has ended and its last particle died.
// A system on an inactive object (or disabled) neither simulates nor is drawn, and keeps
// its particles and state until it is enabled again.
//
// Space: local particles move with the object (its position and rotation; its scale is
// not applied to particles), world particles stay where they were emitted. Gravity is
// world down (9.81 m/s² times `gravityModifier`) in both.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/AuthoredData.h"
#include "engine/core/Component.h"
#include "engine/particles/Fwd.h"
#include "engine/particles/ParticleShape.h"
#include "engine/particles/detail/ParticleRandom.h"
#include "engine/render/Material.h"

namespace engine {

// One live particle as the device draws it.
struct Particle {
  glm::vec3 position{0.0f};  // world
  glm::vec3 velocity{0.0f};  // world units per second
  float size = 1.0f;         // quad edge, world units
  glm::vec4 color{1.0f};     // RGBA
  float age = 0.0f;          // seconds since emission
  float lifetime = 1.0f;     // seconds; the particle dies when its age reaches it
};

// A value drawn uniformly between min and max for every particle.
struct FloatRange {
  float min = 0.0f;
  float max = 0.0f;
  static void Describe(FieldList<FloatRange>& f) {
    f.Add("min", &FloatRange::min).Add("max", &FloatRange::max);
  }
};

// Authored as integers: 0 local, 1 world.
enum class ParticleSpace { Local = 0, World = 1 };

class ParticleSystem : public Component {
 public:
  // Largest pool a system may ask for; authored content above it is an error.
  static constexpr int MAX_PARTICLES = 100000;

  bool playOnAwake = true;  // plays whenever it is enabled while not playing
  bool looping = true;
  float duration = 5.0f;                 // seconds of one emission cycle, > 0
  float emissionRate = 10.0f;            // particles per second
  int burstCount = 0;                    // particles at the start of every cycle
  int maxParticles = 1000;               // pool size; emission pauses while the pool is full
  FloatRange startLifetime{5.0f, 5.0f};  // seconds
  FloatRange startSpeed{5.0f, 5.0f};     // world units per second along the shape's direction
  FloatRange startSize{1.0f, 1.0f};      // world units
  float sizeOverLifeStart = 1.0f;        // size multiplier at birth, blended linearly to...
  float sizeOverLifeEnd = 1.0f;          // ...this one at death
  glm::vec4 startColor{1.0f};
  glm::vec4 colorOverLifeStart{1.0f};  // colour multiplier at birth, blended linearly to...
  glm::vec4 colorOverLifeEnd{1.0f};    // ...this one at death
  // Each particle takes, at random, the material's "_Color" or "_ColorBack" instead of
  // `startColor`, read every frame so that recolouring the material recolours the live
  // particles. A colour the material lacks falls back to `startColor`.
  bool useMaterialColors = false;
  float gravityModifier = 0.0f;
  ParticleShape shape;
  ParticleSpace simulationSpace = ParticleSpace::Local;
  bool blendAdditive = false;  // additive blending when drawn, alpha blending otherwise
  // The random sequence of this system; 0 takes the next number of the engine's counter
  // when the system first plays, so runs that play the same systems in the same order
  // reproduce their particles.
  std::uint32_t seed = 0;
  std::shared_ptr<Material> material;  // how the particles are drawn

  ParticleSystem();
  ~ParticleSystem() override;

  // Starts emitting from the beginning of a cycle (live particles stay); does nothing
  // while emitting.
  void Play();
  // Ends the emission; live particles go on until their lifetime is over.
  void Stop();
  // Removes every live particle at once; the emission, if any, goes on.
  void Clear();
  // Restarts the random sequence from `value` (0: the engine's next number).
  void SetSeed(std::uint32_t value);

  bool isPlaying() const { return isPlaying_; }
  bool isEmitting() const { return isEmitting_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  // Live particles as of the last simulation step, in no particular order.
  std::span<const Particle> particles() const { return particles_; }
  // Seconds into the current emission cycle.
  float time() const { return static_cast<float>(cycleTime_); }

  // Advances by `deltaTime` scaled seconds: ages and moves the live particles, drops the
  // dead ones and emits new ones. Called by ParticleSystems once per frame; allocates
  // nothing once the pool has been made.
  void Simulate(float deltaTime);

  void OnEnable() override;
  void OnDisable() override;
  bool IsPassive() const override { return true; }

  static void Describe(FieldList<ParticleSystem>& f);

 private:
  friend class particles::ParticleSystems;
  // What a particle keeps beside its drawn state, in the simulation space.
  struct Motion {
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
    float startSize = 1.0f;
    glm::vec4 startColor{1.0f};
    int colorSource = 0;  // 0 startColor, 1 the material's front colour, 2 its back colour
  };
  struct Frame {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  };

  int Capacity() const;
  void EnsurePool();
  void EnsureSeeded();
  Frame CurrentFrame() const;
  void AgeLiveParticles(float deltaTime, glm::vec3 gravity);
  // Emission over the next `deltaTime` seconds of the cycle.
  void EmitOver(float deltaTime, const Frame& frame, glm::vec3 gravity);
  // Emits one particle `preAge` seconds before the end of this step.
  void EmitOne(float preAge, const Frame& frame, glm::vec3 gravity);
  void UpdateDrawnState(const Frame& frame);
  void RemoveAt(std::size_t index);

  std::vector<Particle> particles_;  // drawn state, parallel to motion_
  std::vector<Motion> motion_;
  particles::detail::ParticleRandom random_;
  bool isSeeded_ = false;
  bool isPlaying_ = false;
  bool isEmitting_ = false;
  bool isBurstDue_ = false;
  double cycleTime_ = 0.0;      // seconds into the emission cycle
  double emissionCarry_ = 0.0;  // fraction of a particle owed by the rate so far
  bool hasReportedNoSystem_ = false;
  bool hasReportedNoMaterial_ = false;
  particles::ParticleSystems* system_ = nullptr;  // the system advancing this one while enabled
};

}  // namespace engine
