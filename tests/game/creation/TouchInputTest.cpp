/*
 * Checks how touch and mouse input become hold, drag and finish calls on a listener. Rig feeds
 * finger positions into an Input, advances a Time by a fixed step and ticks the variant under
 * test, while Recorder stores what the variant reports. A finger at rest longer than the delay
 * gives a hold on every frame, a moving one gives drags, and a finish comes once no finger
 * touches. The tests count frames exactly, so the step length and the order inside Frame matter.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/creation/input/TouchPlayerInputs.h"

namespace {

using VarnelCommon::PlayerInput::IInputListener;

struct Recorder : IInputListener {
  std::vector<glm::vec2> holds, drags;
  int ends = 0;
  void OnInputHold(glm::vec2 p) override { holds.push_back(p); }
  void OnInputDrag(glm::vec2 d) override { drags.push_back(d); }
  void OnInputFinished() override { ++ends; }
};

// Drives an input variant frame by frame on a 1080x1920 screen, 1/16 s per frame (exact in
// binary, so "more than the 0.2 s delay" falls on a known frame: the fourth after landing).
template <class Variant>
struct Rig {
  Rig() : variant(input, time) {
    input.SetScreenSize({1080, 1920});
    variant.Subscribe(static_cast<IInputListener&>(listener));
  }
  // Lists the fingers that touch during this frame and the ids that leave the screen. A finger
  // already in held is sent as a move, a new one as a press. A lifted finger goes up at its last
  // known position, so it must have been down in an earlier frame.
  void Frame(std::vector<std::pair<int, glm::vec2>> fingersDown = {}, std::vector<int> lift = {}) {
    input.BeginFrame();
    for (int id : lift) input.PointerUp(id, last[id]);
    for (auto& [id, p] : fingersDown) {
      if (held.count(id))
        input.PointerMove(id, p);
      else
        input.PointerDown(id, p);
      held.insert(id);
      last[id] = p;
    }
    for (int id : lift) held.erase(id);
    // Time moves on after the pointer events and before the tick, so the variant sees this frame's
    // positions together with this frame's time.
    time.BeginFrame(0.0625f);
    variant.Tick();
  }
  engine::Input input;
  engine::Time time;
  Variant variant;
  Recorder listener;
  std::set<int> held;
  std::map<int, glm::vec2> last;
};

using GameInput = Rig<Game::Input::MyTouchPushPlayerInput>;

TEST(TouchInput, StillFingerHoldsAfterTheDelayThenEveryFrame) {
  GameInput rig;
  for (int i = 0; i < 4; ++i) rig.Frame({{1, {540, 960}}});  // landing, then 0.1875 s still
  EXPECT_TRUE(rig.listener.holds.empty());
  rig.Frame({{1, {540, 960}}});  // 0.25 s still
  rig.Frame({{1, {540, 960}}});
  ASSERT_EQ(rig.listener.holds.size(), 2u);
  EXPECT_EQ(rig.listener.holds[0], glm::vec2(540, 960)) << "the game's variant holds in pixels";
  EXPECT_TRUE(rig.listener.drags.empty());
}

TEST(TouchInput, MovingFingerDragsEveryFrameAndNeverHolds) {
  GameInput rig;
  // The finger moves 20 px to the right per frame, so ten frames give nine offsets of 20 / 1080,
  // about 0.0185 of the width.
  for (int i = 0; i < 10; ++i) rig.Frame({{1, {100.0f + 20.0f * static_cast<float>(i), 500}}});
  EXPECT_TRUE(rig.listener.holds.empty());
  ASSERT_EQ(rig.listener.drags.size(), 9u) << "the landing frame has no movement";
  EXPECT_NEAR(rig.listener.drags[0].x, 20.0f / 1080.0f, 1e-6f) << "offset is a fraction of the screen";
  EXPECT_EQ(rig.listener.drags[0].y, 0.0f);
}

TEST(TouchInput, HoldResumesOnlyAfterTheDelaySinceTheLastDrag) {
  GameInput rig;
  rig.Frame({{1, {100, 100}}});
  rig.Frame({{1, {200, 100}}});                              // a drag
  for (int i = 0; i < 3; ++i) rig.Frame({{1, {200, 100}}});  // 0.1875 s since the drag
  EXPECT_TRUE(rig.listener.holds.empty());
  // The fourth still frame brings the time since the drag to 0.25 s, past the 0.2 s delay.
  rig.Frame({{1, {200, 100}}});
  EXPECT_EQ(rig.listener.holds.size(), 1u);
}

TEST(TouchInput, LiftEndsOnceAndIdleFramesRaiseNothing) {
  GameInput rig;
  rig.Frame();
  rig.Frame({{1, {10, 10}}});
  // The finish is not counted here but after two more idle frames, which also shows that it is not
  // repeated.
  rig.Frame({}, {1});
  rig.Frame();
  rig.Frame();
  EXPECT_EQ(rig.listener.ends, 1);
}

TEST(TouchInput, SecondFingerIsIgnoredAndTakesOverWithoutAnEnd) {
  GameInput rig;
  rig.Frame({{1, {100, 100}}});
  rig.Frame({{1, {100, 100}}, {2, {900, 900}}});
  EXPECT_TRUE(rig.listener.drags.empty()) << "the second finger is not the first touch";
  // Finger 1 leaves while finger 2 stays. On the next frame finger 2 is the first touch, and the
  // step from (100, 100) to (900, 900) is reported as one drag.
  rig.Frame({{2, {900, 900}}}, {1});
  rig.Frame({{2, {900, 900}}});  // the lifted touch is reported until the next frame
  EXPECT_EQ(rig.listener.ends, 0) << "a finger still touches";
  EXPECT_EQ(rig.listener.drags.size(), 1u) << "the first touch jumped to the remaining finger";
}

TEST(TouchInput, PackageVariantHoldsAsAFractionOfTheScreen) {
  Rig<VarnelCommon::PlayerInput::TouchPushPlayerInput> rig;
  for (int i = 0; i < 6; ++i) rig.Frame({{1, {540, 960}}});
  ASSERT_FALSE(rig.listener.holds.empty());
  // The middle of the screen: 540 / 1080 and 960 / 1920 are both 0.5.
  EXPECT_EQ(rig.listener.holds[0], glm::vec2(0.5f, 0.5f));
}

TEST(TouchInput, SubscriptionsCountAndAbsentRemovalsAreHarmless) {
  GameInput rig;
  Recorder twice;
  rig.variant.Subscribe(static_cast<IInputListener&>(twice));
  rig.variant.Subscribe(static_cast<IInputListener&>(twice));
  Recorder never;
  // This listener was never subscribed, so the call must leave the other subscriptions as they
  // are.
  rig.variant.Unsubscribe(static_cast<IInputListener&>(never));
  rig.Frame({{1, {10, 10}}});
  rig.Frame({}, {1});
  rig.Frame();  // the lifted touch is reported until the next frame
  EXPECT_EQ(twice.ends, 2);
  // Removes one subscription only. The first lift called the listener twice and the second calls
  // it once, which makes 3.
  rig.variant.Unsubscribe(static_cast<IInputListener&>(twice));
  rig.Frame({{1, {10, 10}}});
  rig.Frame({}, {1});
  rig.Frame();
  EXPECT_EQ(twice.ends, 3) << "one of the two subscriptions is gone";
}

TEST(TouchInput, MouseVariantUsesTheLeftButton) {
  Rig<VarnelCommon::PlayerInput::EditorPlayerInput> rig;
  for (int i = 0; i < 6; ++i) rig.Frame({{0, {300, 400}}});
  ASSERT_FALSE(rig.listener.holds.empty());
  EXPECT_EQ(rig.listener.holds[0], glm::vec2(300, 400));
  // The finish arrives in the same frame as the release here, while the touch variant needs one
  // more frame.
  rig.Frame({}, {0});
  EXPECT_EQ(rig.listener.ends, 1);
}

}  // namespace
