// Transform and animation helpers of the shared package.
#pragma once

#include <string>

#include "engine/anim/Animator.h"
#include "engine/async/Task.h"
#include "engine/core/Transform.h"
#include "engine/ui/ScrollRect.h"

namespace VarnelCommon::Common::Extensions {

struct EngineExtensions {
  // Starts the animator state `clipName` and completes when the controller's clip of that
  // name has played at the animator's current speed; fails with "Not found clip : <name> in
  // animator : <object>" when the controller has no such clip (the state is still started).
  static engine::Task<void> PlayAwaitable(engine::anim::Animator& animator, std::string clipName);
  // How long PlayAwaitable waits: the clip's length at `speed`, in whole milliseconds.
  static int PlayDurationMs(float clipLength, float speed);
  // The content position at which `child` of the scroll view's content sits in view: after
  // bringing every canvas's layout up to date, minus (viewport + child) local positions.
  static glm::vec2 FitIntoView(engine::ui::ScrollRect& scrollRect, engine::Transform& child);
  // Activates or deactivates the transform's scene object.
  static void SetActive(engine::Transform& transform, bool active);
  // Reparents, then resets the local pose: no rotation, zero position, unit scale.
  static void SetParentWithResetPosition(engine::Transform& transform, engine::Transform* parent);
};

}  // namespace VarnelCommon::Common::Extensions
