// Headless haptics are trace lines naming the type and the pulse's length.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Trace.h"
#include "platform/headless/HeadlessHaptics.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TraceReader.h"

namespace platform {
namespace {

TEST(HeadlessHaptics, TracesEachHapticPlayed) {
  test_support::TempFolder folder("haptics");
  const auto tracePath = folder.Path("trace.jsonl");
  std::string error;
  ASSERT_TRUE(engine::Trace::Open(tracePath.string(), &error)) << error;
  HeadlessHaptics haptics;
  haptics.Play(engine::HapticType::Success);
  // None sits between two real haptics, so a line written for it would make three lines and push
  // heavy_impact from index 1 to index 2.
  haptics.Play(engine::HapticType::None);
  haptics.Play(engine::HapticType::HeavyImpact);
  // The trace is closed before it is read back, so the file is complete by then.
  engine::Trace::Close();

  const auto lines = test_support::LinesOfKind(test_support::ReadTrace(tracePath), "haptic");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["type"], "success");
  // The expected length comes from the engine's own pulse table, so retuning a pulse does not
  // break this test.
  EXPECT_EQ(lines[0]["milliseconds"], engine::HapticPulseOf(engine::HapticType::Success).milliseconds);
  EXPECT_EQ(lines[1]["type"], "heavy_impact");
}

}  // namespace
}  // namespace platform
