// The vibration switch (its default, its preference across a restart, silence when off) and the
// weak-device flag read from operating-system descriptions.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/platform/NativeDataFolder.h"
#include "engine/platform/PreferencesStore.h"
#include "modules/services/IsDeviceWeakChecker.h"
#include "modules/services/VibrationController.h"
#include "tests/support/TempFolder.h"

namespace VarnelCommon {
namespace {

// Stands in for the device by overriding the pulse hook, so a test can read which types got
// through the controller and in what order.
class RecordingHaptics : public engine::Haptics {
 public:
  std::vector<engine::HapticType> played;

 private:
  void PlayPulse(engine::HapticType type, const engine::HapticPulse&) override { played.push_back(type); }
};

TEST(VibrationController, OnForAFreshInstallAndOffAcrossARestart) {
  test_support::TempFolder temp("vibration");
  engine::NativeDataFolder folder(temp.root().string());
  RecordingHaptics haptics;
  {
    // This scope ends the first store and controller before the next pair opens the same folder,
    // so the setting can only come back from what was saved there. The haptics live outside it and
    // keep their record across both runs.
    engine::PreferencesStore preferences(folder);
    Vibration::VibrationController vibration(preferences, haptics);
    vibration.Initialize();
    EXPECT_TRUE(vibration.IsVibrationEnabled());
    vibration.PlayVibration(engine::HapticType::Success, true);
    vibration.PlayVibration(engine::HapticType::Warning, false);  // not wanted on Android
    EXPECT_EQ(haptics.played, std::vector<engine::HapticType>{engine::HapticType::Success});
    vibration.SetIsVibrationEnabled(false);
    // The fallback of -1 differs from both stored values, so a missing key cannot pass for off.
    EXPECT_EQ(preferences.GetInt("isVibrationEnabledKey", -1), 0);
  }
  engine::PreferencesStore nextRun(folder);
  Vibration::VibrationController vibration(nextRun, haptics);
  vibration.Initialize();
  EXPECT_FALSE(vibration.IsVibrationEnabled());
  vibration.PlayVibration(engine::HapticType::HeavyImpact, true);
  // The one entry is the Success pulse from the first run; HeavyImpact added nothing.
  EXPECT_EQ(haptics.played.size(), 1u) << "silent while off";
  vibration.SetIsVibrationEnabled(true);
  // A new store reads the folder while nextRun is still open, so the change must already be saved
  // by the time the setter returns.
  EXPECT_EQ(engine::PreferencesStore(folder).GetInt("isVibrationEnabledKey", -1), 1);
}

TEST(VibrationController, OnlyThePreferenceOneMeansOn) {
  test_support::TempFolder temp("vibration");
  // The file has to be in place before the store is built on the folder. A value of 2 tells a
  // comparison with one apart from a test for nonzero.
  temp.Write("Preferences.json", R"({"int": {"isVibrationEnabledKey": 2}})");
  engine::NativeDataFolder folder(temp.root().string());
  engine::PreferencesStore preferences(folder);
  RecordingHaptics haptics;
  Vibration::VibrationController vibration(preferences, haptics);
  vibration.Initialize();
  EXPECT_FALSE(vibration.IsVibrationEnabled());
}

TEST(IsDeviceWeakChecker, ReadsTheThreeCharactersAfterTheFirstDash) {
  struct Case {
    const char* description;
    // An empty optional means no level could be read, which keeps that case distinct from a level
    // of zero.
    std::optional<std::int32_t> level;
  };
  // In the first case the text after the first dash is "28 ", which trims to 28; the later dash in
  // the build name plays no part.
  const Case cases[] = {
      {"Android OS 9 / API-28 (PKQ1.180904.001/V10.2.3.0.PEAMIXM)", 28},
      {"Android OS 7.1.1 / API-25 (NMF26F/4.0.0)", 25},
      {"Android OS 8.1.0 / API-27 (OPM1.171019.011)", 27},
      {"Android OS 14 / API-34", 34},  // the end of the text after two
      {"x- 26 and more", 26},          // white space around the number
      {"x-100-200", 100},              // three characters at most
      {"Linux 6.1.0 x86_64", std::nullopt},
      {"iPhone OS 17.1", std::nullopt},
      {"Linux-", std::nullopt},   // nothing after the dash
      {"API-2x1", std::nullopt},  // not a number
      {"API-   ", std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Utils::IsDeviceWeakChecker::ReadApiLevel(c.description), c.level) << c.description;
}

TEST(IsDeviceWeakChecker, ADesktopIsNotWeakUntilSaidOtherwise) {
  EXPECT_EQ(Utils::IsDeviceWeakChecker::androidAPILevel(), 0);
  EXPECT_FALSE(Utils::IsDeviceWeakChecker::IsDeviceWeak());
  Utils::IsDeviceWeakChecker::SetIsDeviceWeak(true);
  EXPECT_TRUE(Utils::IsDeviceWeakChecker::IsDeviceWeak());
  // The flag is static and outlives this test, so it is put back for whatever runs next in the
  // same process.
  Utils::IsDeviceWeakChecker::SetIsDeviceWeak(false);
}

}  // namespace
}  // namespace VarnelCommon
