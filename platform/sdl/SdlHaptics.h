// Haptics on the desktop: every haptic is a trace line {"kind":"haptic",...} and, when a game
// controller or joystick with rumble motors is plugged in, a rumble on the first one. Opens the
// device lazily and again after it was unplugged; without one it plays nothing more. Uses SDL's
// game-controller subsystem, which it starts and stops itself.
#pragma once

#include "engine/platform/Haptics.h"

namespace platform {

class SdlHaptics : public engine::Haptics {
 public:
  SdlHaptics();
  ~SdlHaptics() override;
  SdlHaptics(const SdlHaptics&) = delete;
  SdlHaptics& operator=(const SdlHaptics&) = delete;

 private:
  void PlayPulse(engine::HapticType type, const engine::HapticPulse& pulse) override;
  // The first plugged-in device that rumbles, opened; false when there is none.
  bool OpenDevice();
  void CloseDevice();

  bool isSubsystemStarted_ = false;
  void* controller_ = nullptr;  // SDL_GameController*
  void* joystick_ = nullptr;    // SDL_Joystick*, for a joystick SDL knows no mapping for
};

}  // namespace platform
