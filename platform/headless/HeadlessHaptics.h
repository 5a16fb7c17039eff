// Without a vibrating device, a haptic is only reported: a trace line
// {"kind":"haptic","type":...,"milliseconds":...}, so a run shows what a player would feel.
#pragma once

#include "engine/platform/Haptics.h"

namespace platform {

class HeadlessHaptics : public engine::Haptics {
 private:
  void PlayPulse(engine::HapticType type, const engine::HapticPulse& pulse) override;
};

}  // namespace platform
