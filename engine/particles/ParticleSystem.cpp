/*
 * Runs one emitter's particles on the CPU, from birth to the values that are drawn. Each step ages
 * the live particles, emits new ones along the emission cycle, then derives position, size and
 * colour. particles_ and motion_ are parallel arrays: index i in both is the same particle, so
 * they grow and shrink together. Play starts a cycle, Stop ends emission, and isPlaying_ stays set
 * until the last particle has died.
 */
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystems.h"

namespace engine {
namespace {

constexpr float GRAVITY = 9.81f;           // world units per second², downwards
// Without this floor a zero duration would give zero-length segments in EmitOver, and its loop
// would use up its cycle limit without consuming any time.
constexpr double MIN_DURATION = 1e-3;      // seconds; a shorter cycle is taken as this long
// When the limit is reached, the rest of that step's time emits nothing.
constexpr int MAX_CYCLES_PER_STEP = 1000;  // bounds the work of one step with tiny cycles
// Rounding slack when the emission owed reaches a whole particle: 60 steps of 1/60 s at
// 10 per second must give 10, not 9.
constexpr double EMISSION_SLACK = 1e-6;

const PropertyId& FrontColorId() {
  static const PropertyId id("_Color");
  return id;
}
const PropertyId& BackColorId() {
  static const PropertyId id("_ColorBack");
  return id;
}

// Constant-acceleration motion over `dt`, exact for gravity.
void Integrate(glm::vec3& position, glm::vec3& velocity, glm::vec3 acceleration, float dt) {
  // Position goes first because it needs the velocity from the start of the step. From rest with
  // acceleration -10 over 1 s it moves -5; updating velocity first would give -15.
  position += velocity * dt + acceleration * (0.5f * dt * dt);
  velocity += acceleration * dt;
}

}  // namespace

ParticleSystem::ParticleSystem() = default;

ParticleSystem::~ParticleSystem() {
  if (system_ != nullptr) system_->Remove(*this);
}

void ParticleSystem::Describe(FieldList<ParticleSystem>& f) {
  f.Add("playOnAwake", &ParticleSystem::playOnAwake)
      .Add("looping", &ParticleSystem::looping)
      .Add("duration", &ParticleSystem::duration)
      .Add("emissionRate", &ParticleSystem::emissionRate)
      .Add("burstCount", &ParticleSystem::burstCount)
      .Add("maxParticles", &ParticleSystem::maxParticles)
      .Add("startLifetime", &ParticleSystem::startLifetime)
      .Add("startSpeed", &ParticleSystem::startSpeed)
      .Add("startSize", &ParticleSystem::startSize)
      .Add("sizeOverLifeStart", &ParticleSystem::sizeOverLifeStart)
      .Add("sizeOverLifeEnd", &ParticleSystem::sizeOverLifeEnd)
      .Add("startColor", &ParticleSystem::startColor)
      .Add("colorOverLifeStart", &ParticleSystem::colorOverLifeStart)
      .Add("colorOverLifeEnd", &ParticleSystem::colorOverLifeEnd)
      .Add("useMaterialColors", &ParticleSystem::useMaterialColors)
      .Add("gravityModifier", &ParticleSystem::gravityModifier)
      .Add("shape", &ParticleSystem::shape)
      .Add("simulationSpace", &ParticleSystem::simulationSpace)
      .Add("blendAdditive", &ParticleSystem::blendAdditive)
      .Add("seed", &ParticleSystem::seed)
      .Add("material", &ParticleSystem::material);
}

void ParticleSystem::OnEnable() {
  system_ = particles::ParticleSystems::Of(engine());
  if (system_ != nullptr) {
    system_->Add(*this);
  } else if (!hasReportedNoSystem_) {
    hasReportedNoSystem_ = true;
    Log::Error("ParticleSystem on '" + name() + "': the engine has no ParticleSystems, so it does not play");
  }
  // A system disabled while playing keeps its particles and cycle time, so enabling it again
  // carries on instead of restarting.
  if (playOnAwake && !isPlaying_) Play();
}

void ParticleSystem::OnDisable() {
  if (system_ != nullptr) system_->Remove(*this);
  // Cleared so that the destructor does not remove this system a second time.
  system_ = nullptr;
}

int ParticleSystem::Capacity() const {
  return std::clamp(maxParticles, 0, MAX_PARTICLES);
}

// Storage only grows. After maxParticles is lowered, surplus particles live out their lives and
// EmitOne refuses new ones until the count falls below the limit.
void ParticleSystem::EnsurePool() {
  auto capacity = static_cast<std::size_t>(Capacity());
  if (particles_.capacity() < capacity) particles_.reserve(capacity);
  if (motion_.capacity() < capacity) motion_.reserve(capacity);
}

// A seed of 0 asks for a generated one, and `seed` itself stays 0. The flag makes a later Play
// continue the random sequence rather than repeat it.
void ParticleSystem::EnsureSeeded() {
  if (isSeeded_) return;
  std::uint32_t value = seed;
  if (value == 0) {
    particles::ParticleSystems* owner = particles::ParticleSystems::Of(engine());
    value = owner != nullptr ? owner->NextSeed() : particles::ParticleSystems::FallbackSeed();
  }
  random_.Seed(value);
  isSeeded_ = true;
}

void ParticleSystem::SetSeed(std::uint32_t value) {
  seed = value;
  isSeeded_ = false;
  EnsureSeeded();
}

// Does nothing while emitting. After Stop it begins a fresh cycle, burst included, alongside
// particles still alive from before.
void ParticleSystem::Play() {
  if (isEmitting_) return;
  EnsureSeeded();
  EnsurePool();
  if (useMaterialColors && material == nullptr && !hasReportedNoMaterial_) {
    hasReportedNoMaterial_ = true;
    Log::Error("ParticleSystem on '" + name() + "' takes its colours from a material but has none");
  }
  isPlaying_ = true;
  isEmitting_ = true;
  isBurstDue_ = true;
  cycleTime_ = 0.0;
  emissionCarry_ = 0.0;
}

// Live particles finish their lives; Simulate clears isPlaying_ once the pool is empty.
void ParticleSystem::Stop() {
  isEmitting_ = false;
  isBurstDue_ = false;
  if (particles_.empty()) isPlaying_ = false;
}

void ParticleSystem::Clear() {
  particles_.clear();
  motion_.clear();
  if (!isEmitting_) isPlaying_ = false;
}

ParticleSystem::Frame ParticleSystem::CurrentFrame() const {
  return {transform().position(), transform().rotation()};
}

void ParticleSystem::Simulate(float deltaTime) {
  if (!isPlaying_) return;
  float dt = std::max(0.0f, deltaTime);
  EnsurePool();  // maxParticles may have grown since Play
  Frame frame = CurrentFrame();
  glm::vec3 worldGravity{0.0f, -GRAVITY * gravityModifier, 0.0f};
  // Local particles move in the object's frame, so the world's downward pull is turned into that
  // frame first.
  glm::vec3 gravity =
      simulationSpace == ParticleSpace::Local ? glm::inverse(frame.rotation) * worldGravity : worldGravity;
  // Ageing must come before emission: EmitOne already advances a newborn to the end of the step,
  // and ageing it afterwards would count that time twice.
  AgeLiveParticles(dt, gravity);
  if (isEmitting_) EmitOver(dt, frame, gravity);
  UpdateDrawnState(frame);
  if (!isEmitting_ && particles_.empty()) isPlaying_ = false;
}

void ParticleSystem::AgeLiveParticles(float deltaTime, glm::vec3 gravity) {
  // Backwards, so that the particle moved into a removed one's slot was already aged.
  for (std::size_t i = particles_.size(); i-- > 0;) {
    Particle& p = particles_[i];
    p.age += deltaTime;
    if (p.age >= p.lifetime) {
      RemoveAt(i);
      continue;
    }
    Integrate(motion_[i].position, motion_[i].velocity, gravity, deltaTime);
  }
}

// Splits the step at cycle ends. With duration 1, rate 10, looping, cycleTime_ 0.95, carry 0.5 and
// a step of 0.1, the first segment is 0.05 and owes one particle, due at 0.05 and so born with age
// 0.05. The next cycle then fires its burst with the remaining 0.05.
void ParticleSystem::EmitOver(float deltaTime, const Frame& frame, glm::vec3 gravity) {
  double cycle = std::max(static_cast<double>(duration), MIN_DURATION);
  // An infinite or NaN rate counts as 0; bursts still fire.
  double rate = std::isfinite(emissionRate) ? std::max(0.0, static_cast<double>(emissionRate)) : 0.0;
  double remaining = deltaTime;
  for (int cycles = 0; remaining > 0.0 && isEmitting_ && cycles < MAX_CYCLES_PER_STEP; ++cycles) {
    if (isBurstDue_) {
      isBurstDue_ = false;
      for (int i = 0; i < burstCount; ++i) EmitOne(static_cast<float>(remaining), frame, gravity);
    }
    // If duration was shortened mid-cycle, cycleTime_ may already be past its end; the segment is
    // then 0 and the cycle ends at once.
    double segment = std::clamp(cycle - cycleTime_, 0.0, remaining);
    double owed = emissionCarry_ + rate * segment;
    double whole = std::floor(owed + EMISSION_SLACK);
    // Never more than the pool can take: a huge rate must not spin here.
    double room = static_cast<double>(Capacity()) - static_cast<double>(particles_.size());
    auto count = static_cast<int>(std::clamp(whole, 0.0, std::max(0.0, room)));
    for (int k = 1; k <= count; ++k) {
      // The moment within the segment at which the k-th particle became due.
      double at = rate > 0.0 ? (static_cast<double>(k) - emissionCarry_) / rate : 0.0;
      EmitOne(static_cast<float>(std::max(0.0, remaining - std::clamp(at, 0.0, segment))), frame, gravity);
    }
    // Subtracts `whole`, not `count`, so particles refused by a full pool are dropped instead of
    // flooding out later. The slack can round 0.9999999 up to 1, hence the floor at 0.
    emissionCarry_ = std::max(0.0, owed - whole);
    cycleTime_ += segment;
    remaining -= segment;
    if (cycleTime_ >= cycle - 1e-9) {
      if (looping) {
        cycleTime_ = 0.0;
        isBurstDue_ = true;
      } else {
        cycleTime_ = cycle;
        isEmitting_ = false;
      }
    }
  }
}

void ParticleSystem::EmitOne(float preAge, const Frame& frame, glm::vec3 gravity) {
  if (particles_.size() >= static_cast<std::size_t>(Capacity())) return;
  // Every draw is taken even for a particle that is not kept, so that the sequence does
  // not depend on frame times.
  float lifetime = random_.Range(startLifetime.min, startLifetime.max);
  float speed = random_.Range(startSpeed.min, startSpeed.max);
  float size = random_.Range(startSize.min, startSize.max);
  ShapeSample sample = SampleShape(shape, random_);
  int colorSource = 0;
  // The choice between front (1) and back (2) is made at birth and kept for life.
  if (useMaterialColors) colorSource = random_.Next01() < 0.5f ? 1 : 2;
  if (!(lifetime > preAge)) return;  // born and dead within this step (or no life at all)

  Motion m;
  m.position = sample.position;
  m.velocity = sample.direction * speed;
  // World particles take the object's pose at birth and do not follow it later; local ones get the
  // current pose in UpdateDrawnState.
  if (simulationSpace == ParticleSpace::World) {
    m.position = frame.position + frame.rotation * m.position;
    m.velocity = frame.rotation * m.velocity;
  }
  Integrate(m.position, m.velocity, gravity, preAge);
  m.startSize = size;
  m.startColor = startColor;
  m.colorSource = colorSource;

  Particle p;
  p.age = preAge;
  p.lifetime = lifetime;
  particles_.push_back(p);
  motion_.push_back(m);
}

// Material colours are read afresh here, so changing them recolours live particles. A missing
// material or property falls back to startColor.
void ParticleSystem::UpdateDrawnState(const Frame& frame) {
  glm::vec4 front = startColor;
  glm::vec4 back = startColor;
  if (useMaterialColors && material != nullptr) {
    if (material->HasProperty(FrontColorId())) front = material->GetColor(FrontColorId());
    if (material->HasProperty(BackColorId())) back = material->GetColor(BackColorId());
  }
  bool isLocal = simulationSpace == ParticleSpace::Local;
  for (std::size_t i = 0; i < particles_.size(); ++i) {
    Particle& p = particles_[i];
    const Motion& m = motion_[i];
    float t = p.lifetime > 0.0f ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1.0f;
    // With a size factor going from 1 to 0, age 0.5 of lifetime 2 gives t = 0.25 and 0.75 of the
    // start size.
    p.size = m.startSize * (sizeOverLifeStart + (sizeOverLifeEnd - sizeOverLifeStart) * t);
    glm::vec4 base = m.colorSource == 1 ? front : (m.colorSource == 2 ? back : m.startColor);
    p.color = base * glm::mix(colorOverLifeStart, colorOverLifeEnd, t);
    p.position = isLocal ? frame.position + frame.rotation * m.position : m.position;
    p.velocity = isLocal ? frame.rotation * m.velocity : m.velocity;
  }
}

// Fills the gap with the last particle, which is cheap but does not keep order. Both arrays must
// make the same move; `index` must be in range.
void ParticleSystem::RemoveAt(std::size_t index) {
  particles_[index] = particles_.back();
  particles_.pop_back();
  motion_[index] = motion_.back();
  motion_.pop_back();
}

}  // namespace engine
