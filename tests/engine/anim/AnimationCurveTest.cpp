/*
 * Checks how an animation curve turns keys into values. A table of cases samples the linear,
 * constant and smooth modes at keys, between them and outside their range, while two further tests
 * look at the smooth mode's shape: that it stays within a peak, and that its slope at an inner key
 * comes from the keys on both sides.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/anim/AnimationCurve.h"

namespace engine::anim {
namespace {

struct SampleCase {
  const char* what;
  Interpolation mode;
  std::vector<glm::vec2> keys;
  float time;
  float expected;
};

class CurveSampling : public ::testing::TestWithParam<SampleCase> {};

TEST_P(CurveSampling, GivesTheValueAtTheTime) {
  const SampleCase& c = GetParam();
  EXPECT_NEAR(AnimationCurve(c.keys, c.mode).Evaluate(c.time), c.expected, 1e-5f) << c.what;
}

// RAMP rises by 2 per unit over unevenly spaced keys, so time 2 lies halfway from 2 to 6 and gives
// 4. PEAK has slope (0 - 0) / (2 - 0) = 0 at its top.
const std::vector<glm::vec2> RAMP = {{0, 0}, {1, 2}, {3, 6}};
const std::vector<glm::vec2> PEAK = {{0, 0}, {1, 30}, {2, 0}};

// With flat slopes at both ends of a segment, smooth follows 3u² - 2u³: at 0.25 on PEAK that is 30
// * 0.15625 = 4.6875. The straight-line case samples between two inner keys, whose slopes are both
// 1; a segment with a flat outer end would leave the line.
INSTANTIATE_TEST_SUITE_P(
    Keys, CurveSampling,
    ::testing::Values(SampleCase{"linear at a key", Interpolation::Linear, RAMP, 1, 2},
                      SampleCase{"linear between keys", Interpolation::Linear, RAMP, 2, 4},
                      SampleCase{"linear before the first key", Interpolation::Linear, RAMP, -1, 0},
                      SampleCase{"linear after the last key", Interpolation::Linear, RAMP, 9, 6},
                      SampleCase{"constant holds the earlier key", Interpolation::Constant, RAMP, 2.9f, 2},
                      SampleCase{"constant reaches the next key on it", Interpolation::Constant, RAMP, 3, 6},
                      SampleCase{"smooth at a key", Interpolation::Smooth, PEAK, 1, 30},
                      SampleCase{"smooth with flat ends is symmetric", Interpolation::Smooth, PEAK, 0.5f, 15},
                      SampleCase{"smooth eases in from a flat start", Interpolation::Smooth, PEAK, 0.25f,
                                 4.6875f},
                      SampleCase{"smooth on a straight line stays on it", Interpolation::Smooth,
                                 std::vector<glm::vec2>{{0, 0}, {1, 1}, {2, 2}, {3, 3}}, 1.5f, 1.5f},
                      SampleCase{"a single key is a constant", Interpolation::Smooth,
                                 std::vector<glm::vec2>{{0.5f, 7}}, 3, 7}));

// The margin of 1e-4 leaves room for float rounding, both in the curve and in the summed time.
TEST(AnimationCurve, SmoothNeverOvershootsAPeak) {
  AnimationCurve curve(PEAK, Interpolation::Smooth);
  for (float t = 0; t <= 2; t += 0.01f) {
    float v = curve.Evaluate(t);
    EXPECT_GE(v, -1e-4f) << t;
    EXPECT_LE(v, 30.0f + 1e-4f) << t;
  }
}

TEST(AnimationCurve, SmoothSlopeThroughAnInnerKeyFollowsItsNeighbours) {
  // Uneven spacing: the slope through (1, 1) is (4 - 0) / (3 - 0).
  AnimationCurve curve({{0, 0}, {1, 1}, {3, 4}}, Interpolation::Smooth);
  EXPECT_NEAR(curve.keys()[1].slope, 4.0f / 3.0f, 1e-6f);
  float h = 1e-3f;
  // Measures the slope across the key from the values themselves, not the stored number. Straight
  // segments would give (1 + 1.5) / 2 = 1.25 here, well outside the tolerance.
  EXPECT_NEAR((curve.Evaluate(1 + h) - curve.Evaluate(1 - h)) / (2 * h), 4.0f / 3.0f, 1e-2f);
}

}  // namespace
}  // namespace engine::anim
