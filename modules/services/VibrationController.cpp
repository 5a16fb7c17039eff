/*
 * Loads the switch into memory, writes each change to both memory and the store, and lets playback
 * consult only the copy in memory.
 */
#include "modules/services/VibrationController.h"

namespace VarnelCommon::Vibration {

void VibrationController::Initialize() {
  // A stored value other than 1, such as 2, reads as off.
  isVibrationEnabled_ = preferences_.GetInt(isVibrationEnabledKey, 1) == 1;
}

void VibrationController::SetIsVibrationEnabled(bool isEnabled) {
  isVibrationEnabled_ = isEnabled;
  preferences_.SetInt(isVibrationEnabledKey, isEnabled ? 1 : 0);
}

void VibrationController::PlayVibration(engine::HapticType hapticTypes, bool isEnabledOnAndroid) {
  // The Android flag is applied on whatever platform this runs, since no platform is checked here.
  if (!isVibrationEnabled_ || !isEnabledOnAndroid) return;
  haptics_.Play(hapticTypes);
}

}  // namespace VarnelCommon::Vibration
