// Tweens of a transform's local position, scale and rotation, linked to the transform so
// they stop when its object is destroyed and targeted at it for KillByTarget.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"

namespace engine::tween {

inline TweenHandle Linked(TweenHandle handle, Transform& t) {
  handle.SetTarget(&t).SetLink(t.LifetimeToken());
  return handle;
}

inline TweenHandle LocalMove(TweenManager& tweens, Transform& t, glm::vec3 end, float duration) {
  return Linked(tweens.To([&t] { return t.localPosition(); }, [&t](glm::vec3 v) { t.SetLocalPosition(v); }, end,
                          duration),
                t);
}

inline TweenHandle Scale(TweenManager& tweens, Transform& t, glm::vec3 end, float duration) {
  return Linked(
      tweens.To([&t] { return t.localScale(); }, [&t](glm::vec3 v) { t.SetLocalScale(v); }, end, duration), t);
}

inline TweenHandle PunchScale(TweenManager& tweens, Transform& t, glm::vec3 punch, float duration, int vibrato = 10,
                              float elasticity = 1.0f) {
  return Linked(tweens.Punch([&t] { return t.localScale(); }, [&t](glm::vec3 v) { t.SetLocalScale(v); }, punch,
                             duration, vibrato, elasticity),
                t);
}

// To local Euler angles (degrees) by the shortest way.
inline TweenHandle LocalRotate(TweenManager& tweens, Transform& t, glm::vec3 endDegrees, float duration,
                               RotateMode mode = RotateMode::Shortest) {
  return Linked(tweens.RotateEuler([&t] { return t.localEulerAngles(); },
                                   [&t](glm::vec3 v) { t.SetLocalEulerAngles(v); }, endDegrees, duration, mode),
                t);
}

// Adds `byDegrees` about the transform's own local axes.
inline TweenHandle RotateLocalAxes(TweenManager& tweens, Transform& t, glm::vec3 byDegrees, float duration) {
  return Linked(tweens.RotateLocalAxes([&t] { return t.localRotation(); },
                                       [&t](glm::quat q) { t.SetLocalRotation(q); }, byDegrees, duration),
                t);
}

}  // namespace engine::tween
