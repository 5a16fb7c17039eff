// SDL haptics trace every haptic played, saying whether a rumbling device took it; None plays
// nothing. Runs without any controller plugged in as well as with one.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Trace.h"
#include "platform/sdl/SdlHaptics.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TraceReader.h"

namespace platform {
namespace {

TEST(SdlHaptics, TracesEachHapticAndWhetherADeviceRumbled) {
  test_support::TempFolder folder("sdl-haptics");
  const auto tracePath = folder.Path("trace.jsonl");
  std::string error;
  ASSERT_TRUE(engine::Trace::Open(tracePath.string(), &error)) << error;
  {
    SdlHaptics haptics;
    haptics.Play(engine::HapticType::MediumImpact);
    haptics.Play(engine::HapticType::None);
    haptics.Play(engine::HapticType::Failure);
  }
  engine::Trace::Close();
  const auto lines = test_support::LinesOfKind(test_support::ReadTrace(tracePath), "haptic");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["type"], "medium_impact");
  EXPECT_EQ(lines[1]["type"], "failure");
  EXPECT_EQ(lines[1]["milliseconds"], engine::HapticPulseOf(engine::HapticType::Failure).milliseconds);
  EXPECT_TRUE(lines[0]["device"].is_boolean());
}

}  // namespace
}  // namespace platform
