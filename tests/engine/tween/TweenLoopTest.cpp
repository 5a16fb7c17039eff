/*
 * Runs looping tweens with linear and curved eases and checks values and callback counts inside,
 * at and beyond the loop ends. The loop type decides what a new pass does: start over, run back,
 * or continue from where the last one ended. Steps are often longer than the rest of a loop, so
 * the leftover has to carry into the next.
 */
#include <gtest/gtest.h>

#include "TweenTestSupport.h"
#include "engine/tween/TweenManager.h"

namespace {

using engine::tween::Ease;
using engine::tween::LoopType;
using engine::tween::RotateMode;
using engine::tween::TweenHandle;
using engine::tween::TweenManager;
using namespace tween_test;

TEST(TweenLoops, ValuesPerLoopType) {
  // 0 -> 1 over 1 s, two loops, linear, sampled along the timeline.
  struct Case {
    LoopType type;
    float at1_25;
    float end;
  };
  const Case cases[] = {
      {LoopType::Restart, 0.25f, 1.0f},
      {LoopType::Yoyo, 0.75f, 0.0f},
      {LoopType::Incremental, 1.25f, 2.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    TweenManager tweens;
    float v = 0.0f;
    tweens.To(Get(v), Set(v), 1.0f, 1.0f).SetEase(Ease::Linear).SetLoops(2, c.type);
    tweens.Update(0.5f);
    EXPECT_FLOAT_EQ(v, 0.5f);
    // At 1.25 s the second loop is a quarter through. Restart gives 0.25, Yoyo 1 - 0.25 = 0.75 and
    // Incremental 1 + 0.25 = 1.25.
    tweens.Update(0.75f);
    EXPECT_FLOAT_EQ(v, c.at1_25);
    tweens.Update(1.0f);
    EXPECT_EQ(v, c.end);
    EXPECT_EQ(tweens.ActiveCount(), 0);
  }
}

TEST(TweenLoops, YoyoPlaysTheEaseBackwards) {
  TweenManager tweens;
  float v = 0.0f;
  tweens.To(Get(v), Set(v), 1.0f, 1.0f).SetEase(Ease::OutQuad).SetLoops(2, LoopType::Yoyo);
  tweens.Update(1.25f);
  // OutQuad(0.75) is 1 - 0.25 * 0.25. Easing the way back as a new movement would give 1 -
  // OutQuad(0.25) = 0.5625.
  EXPECT_FLOAT_EQ(v, 0.9375f);  // OutQuad(0.75): the way back retraces the way out
}

TEST(TweenLoops, IncrementalEulerTurnAddsAQuarterEveryLoop) {
  TweenManager tweens;
  glm::vec3 euler(10.0f, 0.0f, 0.0f);
  tweens.RotateEuler(Get(euler), Set(euler), glm::vec3(10.0f, 90.0f, 0.0f), 3.0f, RotateMode::Shortest)
      .SetEase(Ease::Linear)
      .SetLoops(3, LoopType::Incremental);
  // One and a half loops of 90 degrees give 135. The shortest way applies to the turn of one loop,
  // so the total may grow to 270 and is not folded to -90.
  tweens.Update(4.5f);
  EXPECT_FLOAT_EQ(euler.y, 135.0f);
  tweens.Update(4.5f);
  EXPECT_EQ(euler, glm::vec3(10.0f, 270.0f, 0.0f));
}

TEST(TweenLoops, InfiniteLoopsNeverCompleteAndCountEveryStepEvenInOneLongFrame) {
  TweenManager tweens;
  glm::vec3 euler(0.0f);
  int steps = 0;
  int completes = 0;
  TweenHandle h = tweens.RotateEuler(Get(euler), Set(euler), glm::vec3(0.0f, 90.0f, 0.0f), 3.0f)
                      .SetEase(Ease::Linear)
                      .SetLoops(-1, LoopType::Incremental)
                      .OnStepComplete([&] { ++steps; })
                      .OnComplete([&] { ++completes; });
  for (int i = 0; i < 100; ++i) tweens.Update(0.12f);  // 12 s: one full turn
  EXPECT_EQ(steps, 4);
  EXPECT_NEAR(euler.y, 360.0f, 1e-3f);
  // The time is now 22.5 s, or seven and a half loops of 3 s. Each loop end passed counts as a
  // step, even within a single frame.
  tweens.Update(10.5f);  // three more loop ends in one frame
  EXPECT_EQ(steps, 7);
  EXPECT_NEAR(euler.y, 7 * 90.0f + 45.0f, 1e-3f);
  EXPECT_TRUE(h.IsPlaying());
  EXPECT_EQ(completes, 0);

  // Completing an endless tween finishes the loop in progress.
  h.Complete();
  EXPECT_NEAR(euler.y, 8 * 90.0f, 1e-3f);
  EXPECT_EQ(steps, 8);
  EXPECT_EQ(completes, 1);
  EXPECT_FALSE(h.IsActive());
}

}  // namespace
