/*
 * Ends tweens early by id, target, handle, expired link or from inside callbacks, and checks what
 * is still written and called afterwards. A plain kill leaves the value where it is, while a
 * completing kill first jumps to the end and fires the callbacks due on the way. Handles outlive
 * their tweens here, so many checks use a handle after its tween is gone. Calls keeps the callback
 * names in firing order, which makes a missing, extra or misplaced call visible.
 */
#include <gtest/gtest.h>

#include <memory>

#include "TweenTestSupport.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"

namespace {

using engine::tween::Ease;
using engine::tween::LoopType;
using engine::tween::TweenHandle;
using engine::tween::TweenId;
using engine::tween::TweenManager;
using namespace tween_test;

TEST(TweenKill, ByIdMatchesKindAndValue) {
  TweenManager tweens;
  int owner = 0;
  const TweenId ids[] = {TweenId("sleepTween"), TweenId(7), TweenId(&owner), TweenId("7")};
  float v[4] = {};
  TweenHandle h[4];
  for (int i = 0; i < 4; ++i) h[i] = tweens.To(Get(v[i]), Set(v[i]), 1.0f, 1.0f).SetId(ids[i]);
  // A second tween under the first id, so that killing by this text has to return 2 and not stop
  // at the first match.
  tweens.To(Get(v[0]), Set(v[0]), 1.0f, 1.0f).SetId("sleepTween");

  EXPECT_EQ(tweens.KillById(7), 1);  // the number, not the text "7"
  EXPECT_FALSE(h[1].IsActive());
  EXPECT_TRUE(h[3].IsActive());
  EXPECT_EQ(tweens.KillById(&owner), 1);
  EXPECT_EQ(tweens.KillById(std::string("sleepTween")), 2);
  EXPECT_EQ(tweens.KillById("missing"), 0);
  EXPECT_EQ(tweens.KillById(TweenId()), 0);
  // Five tweens were made and 1 + 1 + 2 killed. The one left carries the text "7".
  EXPECT_EQ(tweens.ActiveCount(), 1);
}

TEST(TweenKill, ByTargetKillsEveryTweenOfThatTargetOnly) {
  TweenManager tweens;
  int widget = 0;
  int fillImage = 0;
  float a = 0.0f;
  float b = 0.0f;
  TweenHandle onWidget = tweens.To(Get(a), Set(a), 1.0f, 1.0f).SetTarget(&widget);
  tweens.To(Get(a), Set(a), 1.0f, 1.0f).SetTarget(&widget);
  TweenHandle fill = tweens.To(Get(b), Set(b), 1.0f, 1.0f).SetTarget(&fillImage);
  // Matching goes by the target pointer, not by the variable written. Both tweens on a go, and the
  // one aimed at the other object stays.
  EXPECT_EQ(tweens.KillByTarget(&widget), 2);
  // A null target matches nothing and must not act as a wildcard, since the fill tween is still
  // active.
  EXPECT_EQ(tweens.KillByTarget(nullptr), 0);
  EXPECT_FALSE(onWidget.IsActive());
  EXPECT_TRUE(fill.IsActive());
}

TEST(TweenKill, WithoutCompletingStopsWhereItIsWithCompletingJumpsToTheEnd) {
  TweenManager tweens;
  float stopped = 0.0f;
  float completed = 0.0f;
  float delayed = 0.5f;
  Calls calls;
  TweenHandle a = tweens.To(Get(stopped), Set(stopped), 1.0f, 1.0f)
                      .SetEase(Ease::Linear)
                      .OnComplete(calls.Note("a complete"))
                      .OnKill(calls.Note("a kill"));
  TweenHandle b = tweens.To(Get(completed), Set(completed), 1.0f, 1.0f)
                      .OnComplete(calls.Note("b complete"))
                      .OnKill(calls.Note("b kill"));
  TweenHandle c =
      tweens.To(Get(delayed), Set(delayed), 2.0f, 1.0f).SetDelay(5.0f).OnStart(calls.Note("c start"));
  tweens.Update(0.25f);
  a.Kill();
  b.Kill(true);
  c.Kill(true);  // still in its delay: reads its start and jumps to the end
  EXPECT_FLOAT_EQ(stopped, 0.25f);
  EXPECT_EQ(completed, 1.0f);
  EXPECT_EQ(delayed, 2.0f);
  // A plain kill reports only the kill, while a completing one reports the completion first. The
  // delayed tween also reports its start, because completing has to begin it before it can end.
  EXPECT_EQ(calls.names, (std::vector<std::string>{"a kill", "b complete", "b kill", "c start"}));
  tweens.Update(1.0f);
  EXPECT_FLOAT_EQ(stopped, 0.25f);
  EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST(TweenKill, HandlesOfDeadTweensAreInertEvenWhenTheirSlotIsReused) {
  TweenManager tweens;
  float a = 0.0f;
  float b = 0.0f;
  TweenHandle old = tweens.To(Get(a), Set(a), 1.0f, 0.1f);
  // The step is longer than the 0.1 s duration, so the tween ends and its storage becomes free for
  // the next one.
  tweens.Update(0.2f);
  ASSERT_FALSE(old.IsActive());
  TweenHandle fresh = tweens.To(Get(b), Set(b), 1.0f, 1.0f).SetEase(Ease::Linear);
  // These calls have to be ignored, not passed on to the new tween. A delay of 3 s reaching it
  // would leave b at 0 below, and the failing callback would run when it completed.
  old.SetEase(Ease::InBack).SetDelay(3.0f).OnComplete([] { FAIL(); });
  old.Pause();
  old.Kill(true);
  EXPECT_FALSE(old.IsPlaying());
  EXPECT_EQ(old.Duration(), 0.0f);
  // A handle that never had a tween behaves like that of a dead one.
  TweenHandle none;
  none.Kill();
  EXPECT_FALSE(none.IsActive());
  tweens.Update(0.5f);
  EXPECT_TRUE(fresh.IsActive());
  EXPECT_FLOAT_EQ(b, 0.5f);
}

TEST(TweenKill, ExpiredLinkKillsSilentlyWithoutTouchingTheOwner) {
  struct Owner {
    float alpha = 0.0f;
  };
  TweenManager tweens;
  auto owner = std::make_shared<Owner>();
  // The closures hold a raw pointer, so they do not keep the owner alive. Only the link tells the
  // manager that the pointer has become invalid.
  Owner* raw = owner.get();
  Calls calls;
  TweenHandle h = tweens.To([raw] { return raw->alpha; }, [raw](float x) { raw->alpha = x; }, 1.0f, 1.0f)
                      .SetLink(owner)
                      .OnUpdate(calls.Note("update"))
                      .OnComplete(calls.Note("complete"))
                      .OnKill(calls.Note("kill"));
  tweens.Update(0.5f);
  EXPECT_GT(owner->alpha, 0.0f);
  owner.reset();  // freed: any further write would be a use after free
  // The link has to be checked before the getter or setter runs. The tween then goes without a
  // last write and without its kill callback.
  tweens.Update(0.25f);
  EXPECT_FALSE(h.IsActive());
  // Completing normally writes the end value. Here both calls must find nothing left to complete,
  // or they would write into the freed owner.
  h.Kill(true);
  tweens.KillAll(true);
  tweens.Update(1.0f);
  EXPECT_EQ(calls.names, std::vector<std::string>{"update"});
}

TEST(TweenKill, KillingFromCallbacksDuringUpdateIsSafe) {
  TweenManager tweens;
  float a = 0.0f;
  float b = 0.0f;
  float c = 0.0f;
  Calls calls;
  // Declared ahead of the callback that captures it by reference and assigned later. By the time
  // an update runs, it refers to the second tween.
  TweenHandle hb;
  TweenHandle ha = tweens.To(Get(a), Set(a), 1.0f, 1.0f).SetId("group").OnComplete(calls.Note("a complete"));
  ha.OnUpdate([&] {
    if (a > 0.5f) {
      hb.Kill();                 // a later tween of this update
      tweens.KillById("group");  // itself, from its own callback
    }
  });
  hb = tweens.To(Get(b), Set(b), 1.0f, 1.0f).OnKill(calls.Note("b kill"));
  tweens.To(Get(c), Set(c), 1.0f, 0.5f).OnComplete([&] { tweens.KillAll(); });
  tweens.Update(0.25f);
  float bBefore = b;
  // The first tween runs first and kills the second before its turn, so b does not change. It also
  // kills itself at its end, which suppresses its completion. The third then ends and calls
  // KillAll while the update is still going on.
  tweens.Update(0.75f);  // a passes 0.5 and ends on this same update
  EXPECT_EQ(b, bBefore);
  EXPECT_EQ(calls.names, std::vector<std::string>{"b kill"});
  EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST(TweenKill, CompletingItselfFromItsOwnUpdateCallbackStopsTheInterruptedStep) {
  TweenManager tweens;
  float v = 0.0f;
  Calls calls;
  TweenHandle h;
  h = tweens.To(Get(v), Set(v), 1.0f, 1.0f)
          .SetLoops(3)
          .OnUpdate([&] {
            calls.names.push_back("update");
            // Testing for exactly two makes the kill happen once, even if completing were to call
            // this callback again.
            if (calls.Count("update") == 2) h.Kill(true);
          })
          .OnStepComplete(calls.Note("step"))
          .OnComplete(calls.Note("complete"));
  tweens.Update(0.5f);
  tweens.Update(0.25f);
  EXPECT_EQ(v, 1.0f);
  EXPECT_EQ(calls.Count("complete"), 1);
  // Completing at 0.75 s counts the ends of all three loops, though none had been reached. The
  // interrupted step must not add a step or a second completion after the callback returns.
  EXPECT_EQ(calls.Count("step"), 3);
  EXPECT_FALSE(h.IsActive());
}

TEST(TweenKill, ThrowingCallbackIsLoggedAndTheOthersCarryOn) {
  engine::Log::SetEchoToStderr(false);
  engine::LogCapture log;
  TweenManager tweens;
  float a = 0.0f;
  float b = 0.0f;
  tweens.To(Get(a), Set(a), 1.0f, 0.5f).OnComplete([] { throw std::runtime_error("boom"); });
  tweens.To(Get(b), Set(b), 1.0f, 0.5f);
  // Both tweens end in this update and the throwing one was created first. The exception must not
  // keep the second from finishing or the first from being removed.
  tweens.Update(1.0f);
  EXPECT_EQ(b, 1.0f);
  EXPECT_EQ(tweens.ActiveCount(), 0);
  ASSERT_EQ(log.Errors().size(), 1u);
  EXPECT_NE(log.Errors()[0].find("boom"), std::string::npos);
}

}  // namespace
