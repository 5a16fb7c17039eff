/*
 * Plays sequences in hand-picked time steps and checks what their items wrote, which callbacks ran
 * and which handles are still active. Items are fresh tweens handed to a sequence, and from then
 * on the sequence moves them along its own timeline. Time enters only through Update, so the
 * expected values follow from the sum of the steps so far. The Get and Set closures refer to local
 * variables, which therefore have to stay alive for as long as the manager is updated.
 */
#include <gtest/gtest.h>

#include "TweenTestSupport.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"

namespace {

using engine::tween::Ease;
using engine::tween::LoopType;
using engine::tween::SequenceHandle;
using engine::tween::TweenHandle;
using engine::tween::TweenManager;
using namespace tween_test;

TEST(Sequence, LeftoverTimeOfAnItemIsPlayedByTheNextInTheSameUpdate) {
  TweenManager tweens;
  float a = 0.0f;
  float b = 0.0f;
  tweens.Sequence()
      .Append(tweens.To(Get(a), Set(a), 1.0f, 1.0f).SetEase(Ease::Linear))
      .Append(tweens.To(Get(b), Set(b), 1.0f, 1.0f).SetEase(Ease::Linear));
  // The two updates make 1.5 s. The first item needs 0.25 s of the second update, and the other
  // 0.5 s goes to b at once. Without that hand-over b would still be 0 here.
  tweens.Update(0.75f);
  tweens.Update(0.75f);
  EXPECT_EQ(a, 1.0f);
  EXPECT_FLOAT_EQ(b, 0.5f);
  // Twelve steps of a thirtieth add 0.4 s, so b ends near 0.9. That is short of its end, where
  // clamping would hide an accumulated error.
  for (int i = 0; i < 12; ++i) tweens.Update(0.1f / 3.0f);  // many small frames: no drift
  EXPECT_NEAR(b, 0.5f + 12 * (0.1f / 3.0f), 1e-5f);
}

TEST(Sequence, ItemsArePlacedByAppendJoinInsertIntervalAndPrepend) {
  TweenManager tweens;
  float v[5] = {};
  std::vector<std::pair<std::string, float>> starts;
  // The clock moves before each Update, so a start is recorded with the time at the end of its
  // frame. The prepended item begins at 0 but is noted as 0.125.
  float clock = 0.0f;
  auto item = [&](int i, float duration, const std::string& name) {
    return tweens.To(Get(v[i]), Set(v[i]), 1.0f, duration).OnStart([&starts, &clock, name] {
      starts.emplace_back(name, clock);
    });
  };
  SequenceHandle seq = tweens.Sequence();
  seq.Append(item(0, 1.0f, "append"))  // 0.5 .. 1.5 once the prepend below shifts it
      .Join(item(1, 0.5f, "join"))     // with "append"
      .AppendInterval(0.5f)            // 1.5 .. 2.0
      .AppendCallback([&] { starts.emplace_back("callback", clock); })  // 2.0
      .Insert(0.25f, item(2, 0.25f, "insert"))                          // 0.75 after the shift
      .Prepend(item(3, 0.5f, "prepend"));                               // 0 .. 0.5
  // The prepended 0.5, the appended 1.0 and the interval of 0.5 make 2.0. The joined and inserted
  // items lie inside that span, and a callback takes no time.
  EXPECT_FLOAT_EQ(seq.Duration(), 2.0f);
  // Steps of 0.125 add up without rounding in binary, so the recorded times can be compared
  // exactly. Twenty of them reach 2.5 s, past the end of the sequence.
  for (int i = 0; i < 20; ++i) {
    clock += 0.125f;
    tweens.Update(0.125f);
  }
  const std::vector<std::pair<std::string, float>> expected = {
      {"prepend", 0.125f}, {"append", 0.5f}, {"join", 0.5f}, {"insert", 0.75f}, {"callback", 2.0f}};
  EXPECT_EQ(starts, expected);
  EXPECT_FALSE(seq.IsActive());
}

TEST(Sequence, ChainedItemsOnOneValueStartWhereThePreviousEnded) {
  // A coin: out to the middle, then on to the counter, then handed back.
  TweenManager tweens;
  glm::vec2 pos(0.0f);
  bool disposed = false;
  int coin = 0;
  tweens.Sequence()
      .Append(tweens.To(Get(pos), Set(pos), glm::vec2(10.0f, 0.0f), 0.4f).SetEase(Ease::OutQuad))
      .Append(tweens.To(Get(pos), Set(pos), glm::vec2(10.0f, 100.0f), 0.6f).SetEase(Ease::Linear))
      .AppendCallback([&] { disposed = true; })
      .SetId(&coin);
  // The second item is 0.1 s into its 0.6 s, a sixth of the way. It reads its start only when its
  // turn comes, so x runs from 10 to 10. A start read while building would be 0 and pull x back to
  // about 1.67.
  tweens.Update(0.5f);
  EXPECT_FLOAT_EQ(pos.x, 10.0f);
  EXPECT_NEAR(pos.y, 100.0f / 6.0f, 1e-4f);
  EXPECT_FALSE(disposed);
  // This reaches 0.4 + 0.6 = 1.0 s, where the last move ends and the callback is placed. Both have
  // to happen in this one update.
  tweens.Update(0.5f);
  EXPECT_EQ(pos, glm::vec2(10.0f, 100.0f));
  EXPECT_TRUE(disposed);
}

TEST(Sequence, WaitThenCallbackFiresOnceWhenTheWaitIsOverUnlessKilledById) {
  TweenManager tweens;
  int spawner = 0;
  int calls = 0;
  tweens.Sequence().AppendInterval(0.8f).AppendCallback([&] { ++calls; }).SetId(&spawner);
  // Seven steps make 0.7 s, still inside the wait. The eighth reaches 0.8 s, give or take float
  // rounding, and has to fire the callback in that frame.
  for (int i = 0; i < 7; ++i) tweens.Update(0.1f);
  EXPECT_EQ(calls, 0);
  tweens.Update(0.1f);
  EXPECT_EQ(calls, 1);
  tweens.Update(1.0f);
  EXPECT_EQ(calls, 1);

  // The id can be used again because the first sequence has ended. KillById below therefore finds
  // just this one.
  tweens.Sequence().AppendInterval(0.8f).AppendCallback([&] { ++calls; }).SetId(&spawner);
  tweens.Update(0.5f);
  EXPECT_EQ(tweens.KillById(&spawner), 1);
  tweens.Update(1.0f);
  EXPECT_EQ(calls, 1);
}

TEST(Sequence, KillingTheSequenceStopsItsItemsAndCompletingItFinishesThem) {
  TweenManager tweens;
  float a = 0.0f;
  float b = 0.0f;
  int itemKills = 0;
  TweenHandle item = tweens.To(Get(a), Set(a), 1.0f, 1.0f).OnKill([&] { ++itemKills; });
  SequenceHandle seq = tweens.Sequence().Append(item);
  tweens.Update(0.5f);
  // The value is read back instead of calculated, since no ease is set here and only standing
  // still matters.
  float stopped = a;
  seq.Kill();
  EXPECT_FALSE(item.IsActive());
  EXPECT_EQ(itemKills, 1);
  tweens.Update(0.5f);
  EXPECT_EQ(a, stopped);

  bool called = false;
  SequenceHandle other =
      tweens.Sequence().Append(tweens.To(Get(b), Set(b), 1.0f, 1.0f)).AppendCallback([&] { called = true; });
  tweens.Update(0.1f);
  // Completing at 0.1 s jumps over the remaining 0.9 s. The value lands on its end, and the
  // callback placed after it still fires.
  other.Kill(true);
  EXPECT_EQ(b, 1.0f);
  EXPECT_TRUE(called);
}

TEST(Sequence, ItemsAreControlledOnlyThroughTheirSequence) {
  TweenManager tweens;
  float a = 0.0f;
  TweenHandle item = tweens.To(Get(a), Set(a), 1.0f, 1.0f).SetEase(Ease::Linear);
  tweens.Sequence().Append(item);
  // Once appended, the item ignores its own handle. If Pause or Kill had an effect, a would not
  // reach 0.5 below.
  item.Pause();
  item.Kill();
  EXPECT_EQ(tweens.KillById("x"), 0);
  EXPECT_EQ(tweens.ActiveCount(), 1);  // the sequence; its item is not counted on its own
  tweens.Update(0.5f);
  EXPECT_FLOAT_EQ(a, 0.5f);
  EXPECT_TRUE(item.IsActive());
}

TEST(Sequence, RefusesItemsThatAreNotFresh) {
  engine::Log::SetEchoToStderr(false);
  engine::LogCapture log;
  TweenManager tweens;
  float a = 0.0f;
  TweenHandle running = tweens.To(Get(a), Set(a), 1.0f, 1.0f);
  tweens.Update(0.1f);
  SequenceHandle seq = tweens.Sequence();
  TweenHandle owned = tweens.To(Get(a), Set(a), 1.0f, 1.0f);
  // Two of these are refused: a tween that has already started, and the sequence itself. Only the
  // fresh one is taken, which is why the duration stays 1.0. Appending that one to another
  // sequence below is the third error.
  seq.Append(running).Append(owned).Append(seq);
  tweens.Sequence().Append(owned);
  EXPECT_EQ(log.Errors().size(), 3u);
  EXPECT_FLOAT_EQ(seq.Duration(), 1.0f);
  // This update starts the sequence, which closes it for the append that follows.
  tweens.Update(0.1f);
  seq.Append(tweens.To(Get(a), Set(a), 1.0f, 1.0f));  // started sequences take no more items
  EXPECT_EQ(log.Errors().size(), 4u);
  EXPECT_TRUE(running.IsActive());  // the refused tween carries on by itself
}

TEST(Sequence, LoopsRestartFromTheItemsStartValuesOrYoyoBack) {
  for (LoopType type : {LoopType::Restart, LoopType::Yoyo}) {
    SCOPED_TRACE(static_cast<int>(type));
    TweenManager tweens;
    float a = 0.0f;
    float b = 0.0f;
    int steps = 0;
    int callbacks = 0;
    tweens.Sequence()
        .Append(tweens.To(Get(a), Set(a), 1.0f, 1.0f).SetEase(Ease::Linear))
        .Append(tweens.To(Get(b), Set(b), 1.0f, 1.0f).SetEase(Ease::Linear))
        .InsertCallback(0.0f, [&] { ++callbacks; })
        .SetLoops(2, type)
        .OnStepComplete([&] { ++steps; });
    // One pass lasts 2 s, so 2.5 s is one finished loop and 0.5 s of the second.
    tweens.Update(2.5f);
    EXPECT_EQ(steps, 1);
    // Restart puts both values back to their starts and plays forward, so a is halfway, b waits at
    // 0 and the callback at time 0 fires again. Yoyo runs back from 2.0 to 1.5, so b is halfway
    // back and a has not moved yet.
    if (type == LoopType::Restart) {
      EXPECT_FLOAT_EQ(a, 0.5f);
      EXPECT_EQ(b, 0.0f);
      EXPECT_EQ(callbacks, 2);
    } else {
      EXPECT_EQ(a, 1.0f);
      EXPECT_FLOAT_EQ(b, 0.5f);
      EXPECT_EQ(callbacks, 1);  // callbacks fire going forward only
    }
    // The total of 4.5 s is past the end of both loops at 4 s. Yoyo finishes at the start values,
    // Restart at the end values.
    tweens.Update(2.0f);
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(a, type == LoopType::Restart ? 1.0f : 0.0f);
    EXPECT_EQ(b, type == LoopType::Restart ? 1.0f : 0.0f);
    EXPECT_EQ(tweens.ActiveCount(), 0);
  }
}

TEST(Sequence, JoinedGroupReportsEveryUpdateAfterItsItemsWrote) {
  TweenManager tweens;
  float transparency = 1.0f;
  glm::vec4 front(1.0f);
  std::vector<std::pair<float, float>> written;
  tweens.Sequence()
      .Append(tweens.To(Get(transparency), Set(transparency), 0.0f, 1.0f).SetEase(Ease::Linear))
      .Join(tweens.To(Get(front), Set(front), glm::vec4(0.0f, 0.0f, 0.0f, 1.0f), 1.0f).SetEase(Ease::Linear))
      .OnUpdate([&] { written.emplace_back(transparency, front.r); });
  tweens.Update(0.25f);
  tweens.Update(0.75f);
  // There is one entry for each Update, not one for each item. Equal halves show that both items
  // had written before the callback ran: after 0.25 s each value is 1 - 0.25 = 0.75.
  const std::vector<std::pair<float, float>> expected = {{0.75f, 0.75f}, {0.0f, 0.0f}};
  EXPECT_EQ(written, expected);
}

TEST(Sequence, NestedSequenceAndDelaysCountTowardsTheTimeline) {
  TweenManager tweens;
  float a = 0.0f;
  float b = 0.0f;
  SequenceHandle inner = tweens.Sequence().AppendInterval(0.5f).Append(
      tweens.To(Get(a), Set(a), 1.0f, 1.0f).SetEase(Ease::Linear));
  SequenceHandle outer = tweens.Sequence().Append(inner).Append(
      tweens.To(Get(b), Set(b), 1.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f));
  // The inner sequence takes 0.5 + 1.0 = 1.5 s, and the delayed tween another 0.5 + 1.0 = 1.5 s.
  EXPECT_FLOAT_EQ(outer.Duration(), 3.0f);
  tweens.Update(1.0f);
  EXPECT_FLOAT_EQ(a, 0.5f);
  // At 2.25 s the inner sequence has been over since 1.5 and the delay since 2.0, which leaves
  // 0.25 s for b.
  tweens.Update(1.25f);
  EXPECT_EQ(a, 1.0f);
  EXPECT_FLOAT_EQ(b, 0.25f);
  tweens.Update(1.0f);
  EXPECT_EQ(b, 1.0f);
  EXPECT_FALSE(outer.IsActive());
  EXPECT_FALSE(inner.IsActive());
}

}  // namespace
