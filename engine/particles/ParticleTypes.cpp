/*
 * Makes the particle component readable from authored JSON. Registration installs a read function
 * that first fills the component's fields and then runs the checks on the finished object, so the
 * checks see final values rather than JSON. Each failing check reports its field through the read
 * context.
 */
#include "engine/particles/ParticleTypes.h"

#include <cmath>
#include <string>

#include "engine/core/TypeRegistry.h"
#include "engine/particles/ParticleSystem.h"

namespace engine::particles {
namespace {

// The field name is pushed on the context's path only on failure, so a passing check leaves the
// path unchanged.
void Check(bool ok, const char* field, const std::string& what, ReadContext& ctx) {
  if (ok) return;
  ctx.Push(field);
  ctx.Fail(what);
}

bool IsFinite(float v) {
  return std::isfinite(v);
}

// Finiteness is tested first because a NaN makes every comparison false and would otherwise read
// as min exceeding max. Equal ends pass, and testing min alone for a negative is enough since max
// is not below it.
void CheckRange(const FloatRange& range, const char* field, bool nonNegative, ReadContext& ctx) {
  Check(IsFinite(range.min) && IsFinite(range.max), field, "min and max must be finite numbers", ctx);
  Check(range.min <= range.max, field, "min must not exceed max", ctx);
  if (nonNegative) Check(range.min >= 0.0f, field, "must not be negative", ctx);
}

void CheckAuthored(const ParticleSystem& s, ReadContext& ctx) {
  Check(IsFinite(s.duration) && s.duration > 0.0f, "duration", "must be a positive number of seconds", ctx);
  Check(IsFinite(s.emissionRate) && s.emissionRate >= 0.0f, "emissionRate", "must not be negative", ctx);
  Check(s.burstCount >= 0, "burstCount", "must not be negative", ctx);
  Check(s.maxParticles >= 0 && s.maxParticles <= ParticleSystem::MAX_PARTICLES, "maxParticles",
        "must be between 0 and " + std::to_string(ParticleSystem::MAX_PARTICLES), ctx);
  CheckRange(s.startLifetime, "startLifetime", true, ctx);
  CheckRange(s.startSpeed, "startSpeed", false, ctx);
  CheckRange(s.startSize, "startSize", true, ctx);
  Check(IsFinite(s.gravityModifier), "gravityModifier", "must be a finite number", ctx);
  // An enum can hold an integer that matches no enumerator, so the raw number is compared.
  int space = static_cast<int>(s.simulationSpace);
  Check(space == 0 || space == 1, "simulationSpace", "must be 0 (local) or 1 (world)", ctx);

  // Pushed so that the nested names below are reported as fields of the shape.
  ctx.Push("shape");
  int type = static_cast<int>(s.shape.type);
  Check(type >= 0 && type <= 2, "type", "must be 0 (cone), 1 (sphere) or 2 (box)", ctx);
  Check(s.shape.angle >= 0.0f && s.shape.angle <= 90.0f, "angle", "must be between 0 and 90 degrees", ctx);
  Check(s.shape.radius >= 0.0f, "radius", "must not be negative", ctx);
  Check(s.shape.boxSize.x >= 0.0f && s.shape.boxSize.y >= 0.0f && s.shape.boxSize.z >= 0.0f, "boxSize",
        "must not be negative", ctx);
  ctx.Pop();
}

}  // namespace

void RegisterParticleTypes(TypeRegistry& types) {
  types.RegisterComponent<ParticleSystem>("ParticleSystem").read = [](Component& c, const Json& j,
                                                                      ReadContext& ctx) {
    auto& system = static_cast<ParticleSystem&>(c);
    ReadFields(j, system, ctx, {"type"});
    CheckAuthored(system, ctx);
  };
}

}  // namespace engine::particles
