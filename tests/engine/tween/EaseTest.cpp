/*
 * Checks easing curves first as plain functions of progress and then through a running
 * TweenManager. Endpoints must be exact and midpoints match fixed values. The manager tests
 * advance one-second tweens by half a second, so each value read back is the target times the
 * curve's midpoint.
 */
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

#include "TweenTestSupport.h"
#include "engine/tween/TweenManager.h"

namespace {

using engine::tween::Ease;
using engine::tween::Evaluate;
using namespace tween_test;

TEST(Ease, EveryCurveStartsAtZeroAndEndsExactlyAtOne) {
  // The cast relies on the Ease values running from 0 to EASE_COUNT - 1 without gaps.
  for (int i = 0; i < engine::tween::EASE_COUNT; ++i) {
    Ease e = static_cast<Ease>(i);
    SCOPED_TRACE(engine::tween::EaseName(e));
    EXPECT_EQ(Evaluate(e, 0.0f), 0.0f);
    EXPECT_EQ(Evaluate(e, 1.0f), 1.0f);
    // Continuous near the ends: no curve jumps at the pinned endpoints (Circ is the steepest there).
    EXPECT_NEAR(Evaluate(e, 1e-4f), 0.0f, 0.02f);
    // InCirc here is 1 - sqrt(1 - 0.9999^2), about 0.986, which is why the tolerance is as wide as
    // 0.02.
    EXPECT_NEAR(Evaluate(e, 1.0f - 1e-4f), 1.0f, 0.02f);
  }
}

TEST(Ease, KnownMidpoints) {
  struct Case {
    Ease ease;
    float half;
  };
  // Each In and Out pair adds up to 1, as a mirrored curve must: InQuad 0.25 and OutQuad 0.75.
  // Elastic and Back leave the range 0 to 1, so results must not be clamped.
  const Case cases[] = {
      {Ease::Linear, 0.5f},       {Ease::InSine, 0.2928932f},    {Ease::OutSine, 0.7071068f},
      {Ease::InOutSine, 0.5f},    {Ease::InQuad, 0.25f},         {Ease::OutQuad, 0.75f},
      {Ease::InOutQuad, 0.5f},    {Ease::InCubic, 0.125f},       {Ease::OutCubic, 0.875f},
      {Ease::InOutCubic, 0.5f},   {Ease::InQuart, 0.0625f},      {Ease::OutQuart, 0.9375f},
      {Ease::InOutQuart, 0.5f},   {Ease::InQuint, 0.03125f},     {Ease::OutQuint, 0.96875f},
      {Ease::InOutQuint, 0.5f},   {Ease::InExpo, 0.03125f},      {Ease::OutExpo, 0.96875f},
      {Ease::InOutExpo, 0.5f},    {Ease::InCirc, 0.1339746f},    {Ease::OutCirc, 0.8660254f},
      {Ease::InOutCirc, 0.5f},    {Ease::InElastic, -0.015625f}, {Ease::OutElastic, 1.015625f},
      {Ease::InOutElastic, 0.5f}, {Ease::InBack, -0.0876975f},   {Ease::OutBack, 1.0876975f},
      {Ease::InOutBack, 0.5f},    {Ease::InBounce, 0.234375f},   {Ease::OutBounce, 0.765625f},
      {Ease::InOutBounce, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(engine::tween::EaseName(c.ease));
    EXPECT_NEAR(Evaluate(c.ease, 0.5f), c.half, 1e-5f);
  }
  // Every InOut curve gives 0.5 in the middle, so only points off the middle tell them apart: 2 *
  // 0.25^2 = 0.125 for the first half, 1 - 4 * 0.25^3 = 0.9375 for the second.
  EXPECT_NEAR(Evaluate(Ease::InOutQuad, 0.25f), 0.125f, 1e-6f);
  EXPECT_NEAR(Evaluate(Ease::InOutCubic, 0.75f), 0.9375f, 1e-6f);
  EXPECT_NEAR(Evaluate(Ease::OutBounce, 0.25f), 0.47265625f, 1e-5f);
}

TEST(Ease, DefaultIsOutQuadPerManagerAndChangingItAffectsOnlyNewTweens) {
  engine::tween::TweenManager tweens;
  engine::tween::TweenManager other;
  EXPECT_EQ(tweens.DefaultEase(), Ease::OutQuad);
  float a = 0.0f;
  float b = 0.0f;
  float c = 0.0f;
  tweens.To(Get(a), Set(a), 1.0f, 1.0f);
  // The tween on a already exists and keeps OutQuad, reaching 1 - 0.5^2 = 0.75; the one on b is
  // created afterwards and runs linearly to 0.5.
  tweens.SetDefaultEase(Ease::Linear);
  tweens.To(Get(b), Set(b), 1.0f, 1.0f);
  other.To(Get(c), Set(c), 1.0f, 1.0f);
  tweens.Update(0.5f);
  other.Update(0.5f);
  EXPECT_FLOAT_EQ(a, 0.75f);
  EXPECT_FLOAT_EQ(b, 0.5f);
  EXPECT_FLOAT_EQ(c, 0.75f);  // another manager keeps its own default
}

TEST(Ease, ExplicitAndCustomCurvesOverrideTheDefault) {
  engine::tween::TweenManager tweens;
  float a = 0.0f;
  float b = 0.0f;
  // SetEase acts after To has created the tween, so it has to replace the default. At half time
  // OutCubic gives 0.875 * 2 = 1.75 and the lambda 0.125 * 2 = 0.25.
  tweens.To(Get(a), Set(a), 2.0f, 1.0f).SetEase(Ease::OutCubic);
  tweens.To(Get(b), Set(b), 2.0f, 1.0f).SetEase([](float t) { return t * t * t; });
  tweens.Update(0.5f);
  EXPECT_FLOAT_EQ(a, 1.75f);
  EXPECT_FLOAT_EQ(b, 0.25f);
}

}  // namespace
