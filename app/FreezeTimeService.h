// Debug keys for time: P freezes, C resumes, N plays one frame and freezes again.
#pragma once

#include "engine/core/Component.h"

namespace Core {

class FreezeTimeService : public engine::Component {
 public:
  void Update() override;

 private:
  engine::Routine PlayOneFrame();
};

}  // namespace Core
