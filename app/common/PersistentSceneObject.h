// Marks its scene object to survive scene loads.
#pragma once

#include "engine/core/Component.h"

namespace VarnelCommon::Common {

class PersistentSceneObject : public engine::Component {
 public:
  void Awake() override;
};

}  // namespace VarnelCommon::Common
