#include "engine/particles/ParticleSystems.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/particles/ParticleSystem.h"

namespace engine::particles {
namespace {

// Managers attached to a live engine; a handful at most.
std::vector<ParticleSystems*>& Attached() {
  static std::vector<ParticleSystems*> managers;
  return managers;
}

// Spreads consecutive counter values over the whole 32-bit range (a Murmur3 finaliser),
// so neighbouring systems do not start from neighbouring generator states.
std::uint32_t Spread(std::uint32_t x) {
  x ^= x >> 16;
  x *= 0x85EBCA6Bu;
  x ^= x >> 13;
  x *= 0xC2B2AE35u;
  x ^= x >> 16;
  return x != 0 ? x : 1u;
}

}  // namespace

ParticleSystems::ParticleSystems(Engine& engine) : engine_(&engine) {
  if (Of(engine) != nullptr) throw std::logic_error("this engine already has ParticleSystems");
  Attached().push_back(this);
  phaseHandler_ = engine.onLateTick.Add([this] { Advance(engine_->time().deltaTime()); });
  shutdownHandler_ = engine.onShutdown.Add([this] { Detach(); });
}

ParticleSystems::~ParticleSystems() {
  Detach();
  for (ParticleSystem* s : systems_) s->system_ = nullptr;
}

void ParticleSystems::Detach() {
  if (!isAttached_) return;
  isAttached_ = false;
  std::erase(Attached(), this);
  engine_->onLateTick.Remove(phaseHandler_);
  engine_->onShutdown.Remove(shutdownHandler_);
}

ParticleSystems* ParticleSystems::Of(const Engine& engine) {
  for (ParticleSystems* m : Attached())
    if (m->engine_ == &engine) return m;
  return nullptr;
}

std::uint32_t ParticleSystems::NextSeed() {
  return Spread(++seedCounter_);
}

std::uint32_t ParticleSystems::FallbackSeed() {
  static std::uint32_t counter = 0x10000u;
  return Spread(++counter);
}

void ParticleSystems::Add(ParticleSystem& system) {
  if (std::find(systems_.begin(), systems_.end(), &system) == systems_.end()) systems_.push_back(&system);
}

void ParticleSystems::Remove(ParticleSystem& system) {
  std::erase(systems_, &system);
}

void ParticleSystems::Advance(float deltaTime) {
  // Simulation calls out to nothing, so the list cannot change during the walk.
  for (ParticleSystem* s : systems_) s->Simulate(deltaTime);
}

}  // namespace engine::particles
