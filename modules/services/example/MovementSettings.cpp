/*
 * Checks the loaded values in turn, stopping at the first bad one, and then builds the damping
 * curve from the keys. The curve is replaced only after the checks have passed. Later edits to
 * speedDampingKeys do not reach it until this runs again.
 */
#include "modules/services/example/MovementSettings.h"

#include <cmath>
#include <string>

namespace VarnelCommon::Movement {

void MovementSettings::OnAfterDeserialize() {
  auto fail = [](const std::string& field, const std::string& what) {
    throw engine::ContentError("MovementSettings: " + field + ": " + what);
  };
  // The negated comparison also rejects NaN, which fails every ordering test; infinity needs the
  // second check.
  if (!(maxSpeed > 0.0f) || !std::isfinite(maxSpeed)) fail("maxSpeed", "must be above 0");
  if (!(drag >= 0.0f && drag <= 1.0f)) fail("drag", "must be from 0 to 1");
  if (!std::isfinite(inputSensitivity)) fail("inputSensitivity", "must be a number");
  if (!(rotationSpeed >= 0.0f) || !std::isfinite(rotationSpeed)) fail("rotationSpeed", "must be 0 or more");
  if (speedDampingKeys.empty()) fail("speedDamping", "needs at least one key");
  for (std::size_t i = 0; i < speedDampingKeys.size(); ++i) {
    const glm::vec2 key = speedDampingKeys[i];
    if (!std::isfinite(key.x) || !std::isfinite(key.y)) fail("speedDamping", "keys must be numbers");
    // Equal times fail too, so two keys at 0.8 are refused.
    if (i > 0 && !(key.x > speedDampingKeys[i - 1].x)) fail("speedDamping", "key times must increase");
  }
  speedDamping_ = engine::anim::AnimationCurve(speedDampingKeys, engine::anim::Interpolation::Smooth);
}

}  // namespace VarnelCommon::Movement
