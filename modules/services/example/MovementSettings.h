// Tuning of the example movement model, an authored settings object ("MovementSettings"): the
// push when no finger is down, how strongly a drag steers, the speed limit and per-frame drag,
// the speed damping curve (speed / maxSpeed -> how much of the speed is kept against the
// limit) and how fast the direction turns.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/AuthoredData.h"
#include "engine/core/SerializationCallbacks.h"

namespace VarnelCommon::Movement {

class MovementSettings : public engine::SettingsObject, public engine::ISerializationCallbackReceiver {
 public:
  glm::vec3 constantForce{0.0f};   // input once the finger is lifted, per frame
  float inputSensitivity = 40.0f;  // input per screen fraction dragged in a frame
  float maxSpeed = 6.0f;           // world units per second
  float drag = 0.9f;               // speed kept each frame, 0 to 1
  // Keys (speed / maxSpeed, factor) of speedDamping, strictly increasing, smooth between them.
  // The speed is blended from maxSpeed towards itself by the factor: 1 keeps it, 0 sets it to
  // maxSpeed. The default keeps every speed up to 0.8 of the limit and holds faster ones near it.
  std::vector<glm::vec2> speedDampingKeys{{0.0f, 1.0f}, {0.8f, 1.0f}, {1.1f, 0.0f}};
  float rotationSpeed = 8.0f;  // share of the turn towards the input per second

  const glm::vec3& ConstantForce() const { return constantForce; }
  float InputSensitivity() const { return inputSensitivity; }
  float MaxSpeed() const { return maxSpeed; }
  float Drag() const { return drag; }
  const engine::anim::AnimationCurve& SpeedDamping() const { return speedDamping_; }
  float RotationSpeed() const { return rotationSpeed; }

  static void Describe(engine::FieldList<MovementSettings>& f) {
    f.Add("constantForce", &MovementSettings::constantForce)
        .Add("inputSensitivity", &MovementSettings::inputSensitivity)
        .Add("maxSpeed", &MovementSettings::maxSpeed)
        .Add("drag", &MovementSettings::drag)
        .Add("speedDamping", &MovementSettings::speedDampingKeys)
        .Add("rotationSpeed", &MovementSettings::rotationSpeed);
  }

  void OnBeforeSerialize() override {}
  // Checks the values (a ContentError naming the field) and builds the curve.
  void OnAfterDeserialize() override;

 private:
  engine::anim::AnimationCurve speedDamping_{{{0.0f, 1.0f}, {1.0f, 0.0f}},
                                             engine::anim::Interpolation::Smooth};
};

}  // namespace VarnelCommon::Movement
