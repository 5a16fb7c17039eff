// Registers the particle types for authored content: the component "ParticleSystem",
// whose read checks the authored values (positive duration, ranges with min <= max, a pool
// within ParticleSystem::MAX_PARTICLES, known shapes and spaces) and names the file and
// field of a bad one. The per-frame work needs a ParticleSystems as well.
#pragma once

#include "engine/core/Fwd.h"

namespace engine::particles {
void RegisterParticleTypes(TypeRegistry& types);
}
