/*
 * Steps tweens through chosen frame times and checks when they start, what they write and in which
 * update they complete. Time first uses up a delay, then the start value is read, and what is left
 * of the step moves the tween. Eases are set where a value partway is calculated, and left out
 * where only the end or the order of calls matters. Several tests reuse one manager across many
 * updates, so each expectation depends on the sum of the steps before it.
 */
#include <gtest/gtest.h>

#include "TweenTestSupport.h"
#include "engine/tween/TweenManager.h"

namespace {

using engine::tween::Ease;
using engine::tween::TweenHandle;
using engine::tween::TweenManager;
using namespace tween_test;

TEST(TweenTiming, LandsExactlyOnTheEndAndCompletesOnTheFrameThatReachesTheDuration) {
  // Frame times whose float sums fall a hair short of or past the duration.
  struct Case {
    float duration;
    float dt;
    int frames;
  };
  const Case cases[] = {{0.3f, 0.1f, 3}, {0.5f, 1.0f / 60.0f, 30}, {0.9f, 0.3f, 3}, {2.0f, 0.2f, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.duration);
    TweenManager tweens;
    // The start is not zero, so start plus difference may round to something next to 0.7. The
    // exact check below holds only if the end value itself is written.
    float v = 0.1f;
    int completed = 0;
    TweenHandle h = tweens.To(Get(v), Set(v), 0.7f, c.duration).OnComplete([&] { ++completed; });
    // Stops one frame early. The loop must not complete through rounding up, and the next update
    // must not miss the end through rounding down.
    for (int i = 1; i < c.frames; ++i) tweens.Update(c.dt);
    EXPECT_EQ(completed, 0);
    EXPECT_LT(v, 0.7f);
    tweens.Update(c.dt);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(v, 0.7f);  // exact, not merely close
    EXPECT_FALSE(h.IsActive());
  }
}

TEST(TweenTiming, OvershootClampsToTheEnd) {
  TweenManager tweens;
  glm::vec3 v(1.0f, 2.0f, 3.0f);
  // OutBack swings past its target on the way, so stopping anywhere but the exact end would show.
  // The components move both up and down.
  tweens.To(Get(v), Set(v), glm::vec3(-4.0f, 0.5f, 9.0f), 0.3f).SetEase(Ease::OutBack);
  tweens.Update(5.0f);
  EXPECT_EQ(v, glm::vec3(-4.0f, 0.5f, 9.0f));
}

TEST(TweenTiming, DelayPostponesTheStartAndItsLeftoverIsPlayed) {
  TweenManager tweens;
  float v = 0.0f;
  Calls calls;
  tweens.To(Get(v), Set(v), 1.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f).OnStart(calls.Note("start"));
  tweens.Update(0.25f);
  v = 0.5f;  // changed during the delay: the tween starts from here
  // The total is 0.45 s, still inside the delay of 0.5, so the value set by hand must stay
  // untouched.
  tweens.Update(0.2f);
  EXPECT_TRUE(calls.names.empty());
  EXPECT_EQ(v, 0.5f);
  tweens.Update(0.3f);  // 0.25 past the delay
  EXPECT_EQ(calls.names, std::vector<std::string>{"start"});
  EXPECT_FLOAT_EQ(v, 0.5f + 0.5f * 0.25f);
}

TEST(TweenTiming, ZeroDurationCompletesOnItsFirstUpdateAfterTheDelay) {
  TweenManager tweens;
  float now = 0.4f;
  float later = 0.4f;
  float cancelled = 0.4f;
  int completed = 0;
  tweens.To(Get(now), Set(now), 0.0f, 0.0f);
  tweens.To(Get(later), Set(later), 0.0f, 0.0f).SetDelay(0.35f).OnComplete([&] { ++completed; });
  TweenHandle reset = tweens.To(Get(cancelled), Set(cancelled), 0.0f, 0.0f).SetDelay(0.35f);
  // A step of no time is enough to finish a tween without duration, but it does not shorten a
  // delay.
  tweens.Update(0.0f);
  reset.Kill();  // killed within its delay: never writes
  EXPECT_EQ(now, 0.0f);
  EXPECT_EQ(later, 0.4f);
  tweens.Update(0.2f);
  // The steps add up to 0.3 s, below the delay of 0.35. The next one passes it, and the value
  // jumps within that update.
  tweens.Update(0.1f);
  EXPECT_EQ(later, 0.4f);
  EXPECT_EQ(completed, 0);
  tweens.Update(0.1f);
  EXPECT_EQ(later, 0.0f);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(cancelled, 0.4f);
  EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST(TweenTiming, CallbacksFireInOrder) {
  TweenManager tweens;
  float v = 0.0f;
  Calls calls;
  tweens.To(Get(v), Set(v), 1.0f, 1.0f)
      .SetLoops(2)
      .OnStart(calls.Note("start"))
      .OnUpdate(calls.Note("update"))
      .OnStepComplete(calls.Note("step"))
      .OnComplete(calls.Note("complete"))
      .OnKill(calls.Note("kill"));
  for (int i = 0; i < 4; ++i) tweens.Update(0.5f);
  // Each loop takes two steps of 0.5 s, so the second and fourth updates end a loop. The update
  // callback comes before the step, and the kill after the completion.
  EXPECT_EQ(calls.names, (std::vector<std::string>{"start", "update", "update", "step", "update", "update",
                                                   "step", "complete", "kill"}));
}

TEST(TweenTiming, TweensCreatedDuringUpdateFirstAdvanceOnTheNextUpdate) {
  TweenManager tweens;
  float a = 0.0f;
  float b = 0.0f;
  TweenHandle second;
  tweens.To(Get(a), Set(a), 1.0f, 0.5f).OnComplete([&] {
    second = tweens.To(Get(b), Set(b), 1.0f, 1.0f).SetEase(Ease::Linear);
  });
  // The first tween ends with 0.25 s to spare. That time is not passed to the tween its callback
  // creates, which stays at 0 until the next call.
  tweens.Update(0.75f);
  EXPECT_EQ(a, 1.0f);
  EXPECT_TRUE(second.IsActive());
  EXPECT_EQ(second.Elapsed(), 0.0f);
  EXPECT_EQ(b, 0.0f);
  tweens.Update(0.25f);
  EXPECT_FLOAT_EQ(b, 0.25f);
}

TEST(TweenTiming, LaterTweensUpdateLastEvenInReusedSlots) {
  TweenManager tweens;
  float scratch[2] = {};
  tweens.To(Get(scratch[0]), Set(scratch[0]), 1.0f, 0.1f);
  tweens.To(Get(scratch[1]), Set(scratch[1]), 1.0f, 0.1f);
  tweens.Update(0.2f);  // both freed; the next two tweens reuse their storage in reverse
  float fill = 0.0f;
  int filled = 0;
  tweens.To(Get(fill), Set(fill), 0.9f, 1.0f).SetEase(Ease::OutCubic);
  tweens.To(Get(fill), Set(fill), 1.0f, 1.0f).SetEase(Ease::OutCubic).OnComplete([&] { ++filled; });
  tweens.Update(0.5f);
  // The first wrote 0.9 * 0.875; the later one then started from there and wrote last.
  EXPECT_FLOAT_EQ(fill, 0.7875f + (1.0f - 0.7875f) * 0.875f);
  tweens.Update(0.5f);
  EXPECT_EQ(fill, 1.0f);
  EXPECT_EQ(filled, 1);
}

TEST(TweenTiming, IndependentTweensRunOnUnscaledTime) {
  TweenManager tweens;
  float scaled = 0.0f;
  float unscaled = 0.0f;
  tweens.To(Get(scaled), Set(scaled), 1.0f, 1.0f).SetEase(Ease::Linear);
  tweens.To(Get(unscaled), Set(unscaled), 1.0f, 1.0f).SetEase(Ease::Linear).SetUpdate(true);
  // The first argument is scaled time and the second unscaled. SetUpdate(true) made the second
  // tween follow the latter, so it moves while the other stands still.
  tweens.Update(0.0f, 0.5f);  // paused game
  EXPECT_EQ(scaled, 0.0f);
  EXPECT_FLOAT_EQ(unscaled, 0.5f);
}

TEST(TweenTiming, PausePlayRestartAndManualCompletion) {
  TweenManager tweens;
  float v = 0.0f;
  Calls calls;
  TweenHandle h = tweens.To(Get(v), Set(v), 1.0f, 1.0f)
                      .SetEase(Ease::Linear)
                      .SetAutoKill(false)
                      .OnStart(calls.Note("start"))
                      .OnComplete(calls.Note("complete"));
  tweens.Update(0.5f);
  h.Pause();
  EXPECT_FALSE(h.IsPlaying());
  tweens.Update(0.5f);
  EXPECT_FLOAT_EQ(v, 0.5f);
  h.Play();
  tweens.Update(0.25f);
  EXPECT_FLOAT_EQ(v, 0.75f);
  // Only 0.5 + 0.25 s count. The half second spent paused is not caught up on.
  EXPECT_FLOAT_EQ(h.Elapsed(), 0.75f);
  h.Complete();
  EXPECT_EQ(v, 1.0f);
  EXPECT_TRUE(h.IsComplete());
  EXPECT_TRUE(h.IsActive());  // auto-kill is off
  h.Restart();
  EXPECT_EQ(v, 0.0f);  // back to the captured start at once
  tweens.Update(0.5f);
  EXPECT_FLOAT_EQ(v, 0.5f);
  tweens.Update(0.5f);
  EXPECT_EQ(v, 1.0f);
  // Restarting does not report the start again, but each run reports its completion.
  EXPECT_EQ(calls.names, (std::vector<std::string>{"start", "complete", "complete"}));
}

TEST(TweenTiming, IntegerTweensRoundAndLandOnTheTarget) {
  TweenManager tweens;
  int count = 12;
  std::vector<int> seen;
  tweens.To(Get(count), Set(count), 20, 0.6f).SetEase(Ease::Linear).SetDelay(0.5f).OnUpdate([&] {
    seen.push_back(count);
  });
  // Eleven steps of 0.1 s cover the delay of 0.5 and the duration of 0.6, so the last update lands
  // on the target.
  for (int i = 0; i < 11; ++i) tweens.Update(0.1f);
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.back(), 20);
  EXPECT_EQ(count, 20);
  for (int x : seen) {
    // Rounding must stay within the start and the end at every step, not only at the last one.
    EXPECT_GE(x, 12);
    EXPECT_LE(x, 20);
  }
}

}  // namespace
