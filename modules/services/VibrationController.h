// The player's vibration switch, remembered in the preferences store under
// "isVibrationEnabledKey" (1 on, 0 off; on for a fresh install), and the one way to play a
// haptic: nothing plays while the switch is off.
#pragma once

#include "engine/di/Deps.h"
#include "engine/di/Lifecycle.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/PreferencesStore.h"

namespace VarnelCommon::Vibration {

class VibrationController : public engine::di::IInitializable {
 public:
  static constexpr const char* isVibrationEnabledKey = "isVibrationEnabledKey";

  using Deps = engine::di::Deps<engine::PreferencesStore, engine::Haptics>;
  VibrationController(engine::PreferencesStore& preferences, engine::Haptics& haptics)
      : preferences_(preferences), haptics_(haptics) {}

  // Reads the switch: on exactly when the preference is 1 (its default).
  void Initialize() override;

  bool IsVibrationEnabled() const { return isVibrationEnabled_; }
  // Remembers the switch and writes the preference at once.
  void SetIsVibrationEnabled(bool isEnabled);

  // Plays `hapticTypes` when vibration is on and `isEnabledOnAndroid`; otherwise nothing.
  void PlayVibration(engine::HapticType hapticTypes, bool isEnabledOnAndroid);

 private:
  engine::PreferencesStore& preferences_;
  engine::Haptics& haptics_;
  bool isVibrationEnabled_ = true;
};

}  // namespace VarnelCommon::Vibration
