// Transform helpers of the shared package.
#pragma once

#include "engine/core/Transform.h"

namespace VarnelCommon::Common::Extensions {

struct EngineExtensions {
  // Activates or deactivates the transform's scene object.
  static void SetActive(engine::Transform& transform, bool active);
  // Reparents, then resets the local pose: no rotation, zero position, unit scale.
  static void SetParentWithResetPosition(engine::Transform& transform, engine::Transform* parent);
};

}  // namespace VarnelCommon::Common::Extensions
