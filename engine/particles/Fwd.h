// Forward declarations of the particles module.
#pragma once

namespace engine {
struct Particle;
struct ParticleShape;
class ParticleSystem;
namespace particles {
class ParticleSystems;
}
}  // namespace engine
