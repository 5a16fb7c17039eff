// Haptic feedback of the device: the platform plays one short pattern per haptic type (the
// kinds phone vibration libraries offer). Backends implement PlayPulse; Play() turns a type into
// its pulse and never plays None. A backend without a vibrating device still reports what it
// would play (a trace line). Depends on nothing.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

enum class HapticType {
  Selection,
  Success,
  Warning,
  Failure,
  LightImpact,
  MediumImpact,
  HeavyImpact,
  None,
};

// One rumble: the strengths of the low- and high-frequency motors (0 to 1) and how long it lasts.
struct HapticPulse {
  float lowFrequency = 0.0f;
  float highFrequency = 0.0f;
  std::uint32_t milliseconds = 0;
};

// "selection", "success", "warning", "failure", "light_impact", "medium_impact",
// "heavy_impact", "none": the names trace lines and authored data use.
const char* HapticTypeName(HapticType type);
std::optional<HapticType> HapticTypeFromName(std::string_view name);
// The pulse a type plays (None: a pulse of 0 ms).
HapticPulse HapticPulseOf(HapticType type);

class Haptics {
 public:
  virtual ~Haptics() = default;

  // Plays the type's pulse on the device; None plays nothing and reaches no backend.
  void Play(HapticType type);

 private:
  virtual void PlayPulse(HapticType type, const HapticPulse& pulse) = 0;
};

}  // namespace engine
