/*
 * Checks the contract between the step controllers, the touch input and the signal hub. For the
 * touch-driven steps a table supplies the way to start each one and to raise its view's events, so
 * the same two tests run over them all. Raising the events directly keeps the views' own work out
 * of the picture. Separate tests cover the turning of the hat and the burn, which runs on time
 * instead of touches.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/game/creation/steps/StepKit.h"

namespace steps_testing {
namespace {

using Listener = VarnelCommon::PlayerInput::IInputListener;

// One touch-driven step as the table of controllers describes it: how to start it, which
// view events stand for its progress and its end, and whether it is still attached to the
// input when it raises StepFinished.
struct TouchStep {
  const char* name;
  std::function<Game::Controllers::IStepController&(StepKit&)> controller;
  // The same object as the controller, seen through its listener interface, because the fake input
  // compares listener addresses.
  std::function<Listener&(StepKit&)> listener;
  std::function<void(StepKit&, float)> raiseProgress;
  std::function<void(StepKit&)> raiseFinished;
  // Only forming has a delay: it subscribes after the hat has turned.
  float startDelay;  // seconds before the controller listens
  // Only cutting is still subscribed while the hub announces its end; the others unsubscribe
  // first.
  bool isAttachedAtFinish;
};

// The lambdas take the kit as a parameter because each test builds its own. The written return
// types matter: without them a lambda would return the controller by value instead of a reference
// to it.
const TouchStep TOUCH_STEPS[] = {
    {"Steaming", [](StepKit& k) -> Game::Controllers::IStepController& { return *k.steamingController; },
     [](StepKit& k) -> Listener& { return *k.steamingController; },
     [](StepKit& k, float p) { k.steaming->onUpdateProgres.Invoke(p); },
     [](StepKit& k) { k.steaming->onSteamFinished.Invoke(); }, 0.0f, false},
    {"Cutting", [](StepKit& k) -> Game::Controllers::IStepController& { return *k.cuttingController; },
     [](StepKit& k) -> Listener& { return *k.cuttingController; },
     [](StepKit& k, float p) { k.cutting->onUpdateProgres.Invoke(p); },
     [](StepKit& k) { k.cutting->onCuttingFinished.Invoke(); }, 0.0f, true},
    {"Painting", [](StepKit& k) -> Game::Controllers::IStepController& { return *k.paintingController; },
     [](StepKit& k) -> Listener& { return *k.paintingController; },
     [](StepKit& k, float p) { k.painting->onUpdateProgres.Invoke(p); },
     [](StepKit& k) { k.painting->onPaintEnds.Invoke(); }, 0.0f, false},
    {"Forming", [](StepKit& k) -> Game::Controllers::IStepController& { return *k.formingController; },
     [](StepKit& k) -> Listener& { return *k.formingController; },
     [](StepKit& k, float p) { k.forming->onUpdateProgres.Invoke(p); },
     [](StepKit& k) { k.forming->onStepFinished.Invoke(); }, 0.5f, false},
    {"Decoration", [](StepKit& k) -> Game::Controllers::IStepController& { return *k.decorationController; },
     [](StepKit& k) -> Listener& { return *k.decorationController; },
     [](StepKit& k, float p) { k.decoration->onUpdateProgress.Invoke(p); },
     [](StepKit& k) { k.decoration->onStepFinished.Invoke(); }, 0.0f, false},
};

// The framework builds a new fixture for each test and each table row, so subscriptions and
// recorded signals do not carry over.
class TouchStepController : public ::testing::TestWithParam<TouchStep> {
 protected:
  // One bone, one control point and one decoration far from everything, so no step ends
  // on its own during these tests.
  StepKit kit{{{1.8f, 1.8f, 0.0f}}, {{1.8f, 1.8f, 0.0f}}, {{1.8f, -1.8f, 0.0f}}};
};

TEST_P(TouchStepController, ListensOnlyWhileItsStepRunsAndForwardsProgressAndEnd) {
  const TouchStep& step = GetParam();
  Listener& listener = step.listener(kit);
  step.controller(kit).StartStep(*kit.hatView);
  if (step.startDelay > 0.0f) {
    EXPECT_FALSE(kit.input.IsSubscribed(listener)) << "touches during the turn must do nothing";
    // The extra 0.05 s puts the check clearly past the delay: forming is looked at after 0.55 s.
    kit.world.Seconds(step.startDelay + 0.05f);
  }
  EXPECT_TRUE(kit.input.IsSubscribed(listener));

  step.raiseProgress(kit, 0.25f);
  // Exactly one entry also shows that starting the step reported nothing by itself.
  ASSERT_EQ(kit.recorder.progress.size(), 1u);
  EXPECT_FLOAT_EQ(kit.recorder.progress[0], 0.25f);

  bool attachedAtFinish = false;
  // Samples the subscription while the hub is raising the signal. Checking after raiseFinished
  // would be too late to see the order, as by then all of them are detached.
  kit.hub.onFinishStep.Add([&] { attachedAtFinish = kit.input.IsSubscribed(listener); });
  step.raiseFinished(kit);
  EXPECT_EQ(kit.recorder.finished, 1);
  EXPECT_EQ(attachedAtFinish, step.isAttachedAtFinish);
  // Whatever the order during the signal, no step may remain subscribed once it has ended.
  EXPECT_FALSE(kit.input.IsSubscribed(listener));

  // Detached from the view too: its events no longer reach the hub.
  step.raiseProgress(kit, 0.5f);
  step.raiseFinished(kit);
  EXPECT_EQ(kit.recorder.progress.size(), 1u);
  EXPECT_EQ(kit.recorder.finished, 1);
}

TEST_P(TouchStepController, DragChangesNothing) {
  const TouchStep& step = GetParam();
  step.controller(kit).StartStep(*kit.hatView);
  // Runs past the delay for forming, and for the other steps just lets a few frames go by.
  kit.world.Seconds(step.startDelay + 0.05f);
  glm::vec3 hatPos = kit.world.hat->transform().position();
  std::size_t reports = kit.recorder.progress.size();
  // Calls the listener directly, so the result does not depend on who is subscribed to the fake
  // input.
  step.listener(kit).OnInputDrag({0.3f, -0.2f});
  kit.world.Frames(1);
  EXPECT_EQ(kit.recorder.progress.size(), reports);
  EXPECT_EQ(kit.recorder.finished, 0);
  // Only the position is compared, since some of these steps keep turning the hat while they run.
  EXPECT_EQ(kit.world.hat->transform().position(), hatPos);
}

// The name column becomes part of the test name, so it must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Steps, TouchStepController, ::testing::ValuesIn(TOUCH_STEPS),
                         [](const auto& c) { return std::string(c.param.name); });

// Covers the three controllers that are given a RotationController in the kit.
TEST(RotatingStepControllers, TurnTheHatWhileRunningAndStopAtTheEnd) {
  struct Case {
    const char* name;
    std::function<Game::Controllers::IStepController&(StepKit&)> controller;
    std::function<void(StepKit&)> finish;
  };
  const Case cases[] = {
      {"Steaming", [](StepKit& k) -> Game::Controllers::IStepController& { return *k.steamingController; },
       [](StepKit& k) { k.steaming->onSteamFinished.Invoke(); }},
      {"Cutting", [](StepKit& k) -> Game::Controllers::IStepController& { return *k.cuttingController; },
       [](StepKit& k) { k.cutting->onCuttingFinished.Invoke(); }},
      {"Painting", [](StepKit& k) -> Game::Controllers::IStepController& { return *k.paintingController; },
       [](StepKit& k) { k.painting->onPaintEnds.Invoke(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new kit for each case, so that the hat starts unturned and no earlier rotation is still
    // running.
    StepKit kit{{{1.8f, 1.8f, 0.0f}}, {{1.8f, 1.8f, 0.0f}}};
    c.controller(kit).StartStep(*kit.hatView);
    kit.world.Seconds(1.0f);
    EXPECT_GT(std::abs(kit.world.hat->transform().eulerAngles().y), 1.0f);
    c.finish(kit);
    glm::quat stopped = kit.world.hat->transform().rotation();
    kit.world.Seconds(1.0f);
    // A quaternion and its negative are the same rotation, so the absolute dot product is
    // compared: 1 means that the hat has not moved during the extra second.
    EXPECT_NEAR(std::abs(glm::dot(kit.world.hat->transform().rotation(), stopped)), 1.0f, 1e-5f);
  }
}

TEST(BurningStepController, StartsTheBurnAndForwardsItsEnd) {
  StepKit kit;
  kit.paintingController->StartStep(*kit.hatView);  // the burn recolours the painted surface
  // Ends painting at once through its event; this accounts for the first of the two finishes
  // counted below.
  kit.painting->onPaintEnds.Invoke();
  kit.burningController->StartStep(*kit.hatView);
  EXPECT_TRUE(kit.animator->enabled());
  // No touch is sent: the burn has to reach its end through passing frames alone.
  kit.world.Seconds(2.0f);
  EXPECT_EQ(kit.recorder.finished, 2);
  ASSERT_FALSE(kit.recorder.progress.empty());
  EXPECT_FLOAT_EQ(kit.recorder.progress.back(), 1.0f);
  // Detached afterwards.
  kit.burning->onBurnFinished.Invoke();
  EXPECT_EQ(kit.recorder.finished, 2);
}

}  // namespace
}  // namespace steps_testing
