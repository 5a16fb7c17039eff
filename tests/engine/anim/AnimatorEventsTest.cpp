// Animation events: each fires once when the state's time crosses it, in time order, across
// loop wraps and exit-time transitions, and whatever its method does to the animator.
#include "AnimTestSupport.h"

#include <limits>

namespace engine::anim::testing {
namespace {

using Calls = std::vector<std::string>;

class AnimatorEvents : public AnimTest {};

TEST_F(AnimatorEvents, FireOnceEachInTimeOrderSeeingTheirOwnMoment) {
  Animator& hat = MakeHat();
  std::vector<float> seen;
  hat.GetComponent<EventProbe>()->onCall = [&](const std::string&) { seen.push_back(Normalized(hat)); };
  hat.Play("Double");  // Rise at twice the speed: Begin 0, Hit 0.5, Done 1 in clip time
  Step(60);
  EXPECT_EQ(CallsOf(hat), (Calls{"Begin", "Hit", "Done"}));
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_FLOAT_EQ(seen[0], 0.0f);
  EXPECT_FLOAT_EQ(seen[1], 0.5f);
  EXPECT_FLOAT_EQ(seen[2], 1.0f);
}

TEST_F(AnimatorEvents, LargeFrameFiresEveryPassOfALoopInOrder) {
  Animator& hat = MakeHat();
  hat.Play("Spinning");  // Tick at 0.25, Wrap at 1 of a 1 s loop
  system.Advance(2.5f);
  EXPECT_EQ(CallsOf(hat), (Calls{"Tick", "Wrap", "Tick", "Wrap", "Tick"}));
  system.Advance(0.25f);
  EXPECT_EQ(CallsOf(hat).size(), 5u);
  system.Advance(0.5f);
  EXPECT_EQ(CallsOf(hat), (Calls{"Tick", "Wrap", "Tick", "Wrap", "Tick", "Wrap", "Tick"}));
}

TEST_F(AnimatorEvents, LargeFrameThroughAnExitTimeFiresBothStatesEvents) {
  Animator& hat = MakeHat();
  hat.SetTrigger("Falling");
  system.Advance(2.5f);  // 1 s of Falling, then 1.5 s of Spinning
  EXPECT_EQ(CallsOf(hat), (Calls{"Begin", "Hit", "Done", "Tick", "Wrap", "Tick"}));
  EXPECT_EQ(StateOf(hat), "Spinning");
  EXPECT_NEAR(Normalized(hat), 1.5f, 1e-6f);
}

// Time that is not finite, or a speed that is not, could never be played out: the frame
// plays nothing and fires nothing, and the animator goes on normally afterwards.
TEST_F(AnimatorEvents, TimeOrSpeedThatIsNotFinitePlaysNothing) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  Animator& hat = MakeHat();
  hat.Play("Spinning");  // a loop: an unbounded time would wrap it forever
  system.Advance(0.1f);
  for (float bad : {nan, inf, -inf}) system.Advance(bad);
  hat.SetSpeed(nan);
  system.Advance(0.5f);
  hat.SetSpeed(inf);
  system.Advance(0.5f);
  EXPECT_TRUE(CallsOf(hat).empty());
  EXPECT_NEAR(Normalized(hat), 0.1f, 1e-6f);
  hat.SetSpeed(1.0f);
  system.Advance(0.2f);
  EXPECT_EQ(CallsOf(hat), (Calls{"Tick"}));
  EXPECT_NEAR(Normalized(hat), 0.3f, 1e-6f);
}

TEST_F(AnimatorEvents, PlayFiresTheStartEventAgain) {
  Animator& hat = MakeHat();
  hat.Play("Double");
  Step(60);
  hat.Play("Double");
  Step();
  EXPECT_EQ(CallsOf(hat), (Calls{"Begin", "Hit", "Done", "Begin"}));
}

TEST_F(AnimatorEvents, MethodThatPlaysAnotherStateEndsTheOldOnesEvents) {
  Animator& hat = MakeHat();
  hat.GetComponent<EventProbe>()->onCall = [&](const std::string& name) {
    if (name == "Hit") hat.Play("Spinning");
  };
  hat.Play("Double");
  system.Advance(1.0f);  // Done would be due in this frame too
  EXPECT_EQ(CallsOf(hat), (Calls{"Begin", "Hit"}));
  EXPECT_EQ(StateOf(hat), "Spinning");
  EXPECT_EQ(Normalized(hat), 0.0f);
  system.Advance(0.3f);
  EXPECT_EQ(CallsOf(hat), (Calls{"Begin", "Hit", "Tick"}));
}

TEST_F(AnimatorEvents, MethodThatDisablesTheAnimatorStopsItThereUntilEnabled) {
  Animator& hat = MakeHat();
  hat.transform().SetLocalPosition({0, -5, 0});
  hat.GetComponent<EventProbe>()->onCall = [&](const std::string& name) {
    if (name == "Hit") hat.SetEnabled(false);
  };
  hat.Play("Double");
  system.Advance(1.0f);
  EXPECT_EQ(CallsOf(hat), (Calls{"Begin", "Hit"}));
  EXPECT_FLOAT_EQ(hat.transform().localPosition().y, -5.0f);  // nothing written that frame
  EXPECT_FLOAT_EQ(Normalized(hat), 0.5f);
  hat.GetComponent<EventProbe>()->onCall = nullptr;
  hat.SetEnabled(true);
  system.Advance(0.5f);
  EXPECT_EQ(CallsOf(hat), (Calls{"Begin", "Hit", "Done"}));
}

TEST_F(AnimatorEvents, EveryReceiverIsCalledAndAThrowingOneIsAnErrorLine) {
  Animator& hat = MakeHat();
  auto& second = hat.gameObject().AddComponent<EventProbe>();
  hat.GetComponent<EventProbe>()->onCall = [](const std::string& name) {
    if (name == "Hit") throw std::runtime_error("hit failed");
  };
  hat.Play("Double");
  Step(60);
  EXPECT_EQ(CallsOf(hat), (Calls{"Begin", "Hit", "Done"}));
  EXPECT_EQ(second.calls, (Calls{"Begin", "Hit", "Done"}));
  EXPECT_EQ(ErrorsWith("event 'Hit' of clip 'Rise': hit failed").size(), 1u);
}

TEST_F(AnimatorEvents, EventWithoutReceiverIsAnErrorLineNamingTheClipFile) {
  GameObject& object = engine.CreateObject("Plain", &engine.scenes().persistentScene());
  Animator& animator = object.AddComponent<Animator>();
  animator.SetController(&engine.resources().Load<AnimatorController>("Hat"));
  animator.Play("Double");
  Step(60);
  std::vector<std::string> errors =
      ErrorsWith(AnimAssets() + "/resources/Rise.json: event 'Hit': no component of 'Plain'");
  EXPECT_EQ(errors.size(), 1u);
  EXPECT_EQ(log.Errors().size(), 3u);  // Begin, Hit, Done
}

}  // namespace
}  // namespace engine::anim::testing
