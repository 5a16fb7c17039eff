// Haptic types map to their names and pulses both ways; None, and a value outside the enum,
// never reach the backend.
#include <gtest/gtest.h>

#include <vector>

#include "engine/platform/Haptics.h"

namespace engine {
namespace {

// Overrides the hook behind Play, so played holds just the types that got through, in call order,
// and the two pulse checks run for each of them.
class RecordingHaptics : public Haptics {
 public:
  std::vector<HapticType> played;

 private:
  void PlayPulse(HapticType type, const HapticPulse& pulse) override {
    EXPECT_GT(pulse.milliseconds, 0u);
    EXPECT_GT(pulse.lowFrequency + pulse.highFrequency, 0.0f);
    played.push_back(type);
  }
};

TEST(Haptics, EveryTypeButNonePlaysItsPulse) {
  const HapticType types[] = {HapticType::Selection,   HapticType::Success,     HapticType::Warning,
                              HapticType::Failure,     HapticType::LightImpact, HapticType::MediumImpact,
                              HapticType::HeavyImpact, HapticType::None,        static_cast<HapticType>(42)};
  RecordingHaptics haptics;
  for (HapticType type : types) haptics.Play(type);
  // The range types to types + 7 stops before None at index 7 and 42 at index 8, so the expected
  // list is the seven real types in order.
  EXPECT_EQ(haptics.played, std::vector<HapticType>(types, types + 7));
  for (HapticType type : types) {
    const std::optional<HapticType> back = HapticTypeFromName(HapticTypeName(type));
    ASSERT_TRUE(back.has_value());
    // The out-of-range 42 still gets a name, one that reads back as None, so has_value holds for
    // it too.
    EXPECT_EQ(*back, type == static_cast<HapticType>(42) ? HapticType::None : type);
  }
  EXPECT_FALSE(HapticTypeFromName("rumble").has_value());
  EXPECT_LT(HapticPulseOf(HapticType::LightImpact).milliseconds,
            HapticPulseOf(HapticType::Failure).milliseconds);
}

}  // namespace
}  // namespace engine
