/*
 * Drives the steaming and cutting views by hand, and once through the steaming controller, to pin
 * down when they report progress and when they end. A test builds a StepKit, listens to the view's
 * events, calls Setup and then sends screen points to MoveSteamerOnSurface. A point that misses
 * the hat must change nothing, while a hit does the work and reports. Progress runs from 0 to 1,
 * and the end event comes once, inside the hold that completes the work.
 */
#include <gtest/gtest.h>

#include "tests/game/creation/steps/StepKit.h"

namespace steps_testing {
namespace {

// Progress events as the view raises them, recorded without a controller.
struct ViewProgress {
  std::vector<float> values;
  int finished = 0;
};

TEST(SteamingStep, StraightensEveryBoneInReachAndEndsWhenNoneIsLeft) {
  // Two bones within reach of a hold at (1, 1), one far away.
  StepKit kit{{{1.0f, 1.0f, 0.0f}, {1.5f, 1.2f, 0.0f}, {-1.5f, -1.5f, 0.0f}}};
  ViewProgress seen;
  kit.steaming->onUpdateProgres.Add([&](float p) { seen.values.push_back(p); });
  kit.steaming->onSteamFinished.Add([&] { ++seen.finished; });
  // A copy of the pointers, because the view removes straightened bones from the hat's own list
  // and the angles still have to be read afterwards.
  std::vector<engine::GameObject*> bones = kit.hatView->bones;

  kit.steaming->Setup(kit.hatView->bones, *kit.animator);
  EXPECT_FALSE(kit.animator->enabled());
  EXPECT_TRUE(kit.steamer->view->isActive());
  // The starting count is the divisor of the progress: with three bones, two done gives 2/3.
  EXPECT_FLOAT_EQ(kit.steaming->maxBonesCount(), 3.0f);

  kit.steaming->MoveSteamerOnSurface(kit.world.Nowhere());
  EXPECT_TRUE(seen.values.empty()) << "a miss reports nothing";
  EXPECT_FALSE(kit.steamer->view->isInteracting());

  // The second bone is about 0.54 from this point and counts as in reach, so one hold takes two
  // bones.
  kit.steaming->MoveSteamerOnSurface(kit.world.ScreenOf3({1.0f, 1.0f, 0.0f}));
  EXPECT_TRUE(kit.steamer->view->isInteracting());
  EXPECT_EQ(kit.hatView->bones.size(), 1u);
  // The list has shrunk within the hold itself, but the rotation is checked only after this second
  // of frames has let it reach zero.
  kit.world.Seconds(1.05f);
  for (int i = 0; i < 2; ++i)
    EXPECT_NEAR(glm::length(bones[static_cast<std::size_t>(i)]->transform().localEulerAngles()), 0.0f, 1e-3f);
  // The kit gives bones the angles (20, 10, 5), a length of about 22.9, so an untouched bone stays
  // far above 1.
  EXPECT_GT(glm::length(bones[2]->transform().localEulerAngles()), 1.0f);

  // Over the hat but far from the last bone: the current progress again.
  kit.steaming->MoveSteamerOnSurface(kit.world.ScreenOf3({1.0f, -1.0f, 0.0f}));
  kit.steaming->MoveSteamerOnSurface(kit.world.ScreenOf3({-1.5f, -1.5f, 0.0f}));
  // Three hits give four values: the run starts with 0 before any bone counts as done, and the
  // miss adds none.
  ASSERT_EQ(seen.values.size(), 4u);
  EXPECT_FLOAT_EQ(seen.values[0], 0.0f);
  EXPECT_FLOAT_EQ(seen.values[1], 2.0f / 3.0f);
  EXPECT_FLOAT_EQ(seen.values[2], 2.0f / 3.0f);
  EXPECT_FLOAT_EQ(seen.values[3], 1.0f);
  EXPECT_EQ(seen.finished, 1);
  EXPECT_TRUE(kit.hatView->bones.empty());
  EXPECT_FALSE(kit.steamer->view->isActive());

  // Lifting the finger can follow the hold that ended the step, so stopping has to work when the
  // tool is already hidden.
  kit.steaming->StopInstrumentInteracting();
  EXPECT_FALSE(kit.steamer->view->isInteracting());
}

TEST(SteamingStep, HatWithoutBonesEndsOnTheFirstHoldOverTheHatReportingOne) {
  StepKit kit;
  ViewProgress seen;
  kit.steaming->onUpdateProgres.Add([&](float p) { seen.values.push_back(p); });
  kit.steaming->onSteamFinished.Add([&] { ++seen.finished; });
  kit.steaming->Setup(kit.hatView->bones, *kit.animator);
  // Even with nothing to straighten, a miss must not end the step; only a hit does.
  kit.steaming->MoveSteamerOnSurface(kit.world.Nowhere());
  EXPECT_EQ(seen.finished, 0);
  kit.steaming->MoveSteamerOnSurface(kit.world.ScreenOf3({0.5f, 0.5f, 0.0f}));
  EXPECT_EQ(seen.finished, 1);
  ASSERT_FALSE(seen.values.empty());
  for (float p : seen.values) EXPECT_FLOAT_EQ(p, 1.0f) << "never 0 / 0";
}

TEST(SteamingStep, ThroughTheControllerTheHubSeesProgressAndOneEnd) {
  StepKit kit{{{1.0f, 1.0f, 0.0f}, {-1.0f, -1.0f, 0.0f}}};
  kit.steamingController->StartStep(*kit.hatView);
  kit.input.Hold(kit.world.ScreenOf({1.0f, 1.0f, 0.0f}));
  kit.input.Lift();
  EXPECT_FALSE(kit.steamer->view->isInteracting());
  // The hat turns, so aim at the bone where it is now.
  kit.input.Hold(kit.world.ScreenOf(kit.hatView->bones[0]->transform().position()));
  EXPECT_EQ(kit.recorder.finished, 1);
  EXPECT_EQ(kit.recorder.progress, (std::vector<float>{0.0f, 0.5f, 1.0f}));
}

TEST(CuttingStep, EveryHoldOverTheHatAddsOneFixedStepUntilTenSeconds) {
  StepKit kit;
  ViewProgress seen;
  kit.cutting->onUpdateProgres.Add([&](float p) { seen.values.push_back(p); });
  kit.cutting->onCuttingFinished.Add([&] { ++seen.finished; });
  std::shared_ptr<engine::Material> material = kit.renderer->material();
  kit.cutting->Setup(material);
  EXPECT_TRUE(kit.cutter->view->isActive());
  // The shavings take both colours of the material being cut, and the kit makes the two differ so
  // that a swap would show.
  EXPECT_EQ(kit.cutter->particlesMaterial->GetColor("_Color"), material->GetColor("_Color"));
  EXPECT_EQ(kit.cutter->particlesMaterial->GetColor("_ColorBack"), material->GetColor("_ColorBack"));

  const float step = kit.world.engine.time().fixedDeltaTime();
  const int holdsNeeded = 500;  // 10 s of 0.02 s steps
  // Guards the literal 500: with another fixed step the hold count, and all the numbers below,
  // would no longer fit.
  ASSERT_FLOAT_EQ(step, 0.02f);
  glm::vec3 over = kit.world.ScreenOf3({0.5f, -0.5f, 0.0f});
  kit.cutting->MoveSteamerOnSurface(kit.world.Nowhere());
  EXPECT_TRUE(seen.values.empty());
  EXPECT_FALSE(kit.cutter->view->isInteracting());
  // No frames run in this loop, so the time comes from the holds alone. It stops at 499, one short
  // of the end.
  for (int n = 1; n < holdsNeeded; ++n) {
    kit.cutting->MoveSteamerOnSurface(over);
    ASSERT_EQ(seen.finished, 0) << "finished early at hold " << n;
  }
  EXPECT_TRUE(kit.cutter->view->isInteracting());
  // The intensity falls as progress rises: 499 * 0.02 / 10 = 0.998 done leaves 0.002.
  EXPECT_NEAR(material->GetFloat("_NormalIntensity"), 1.0f - (holdsNeeded - 1) * step / 10.0f, 1e-4f);
  kit.cutting->MoveSteamerOnSurface(over);
  EXPECT_EQ(seen.finished, 1);
  // One value more than there are holds, since both the 0 at the start and the 1 at the end are
  // reported. In between, entry n is n * 0.002, so entry 99 is 0.198.
  ASSERT_EQ(seen.values.size(), static_cast<std::size_t>(holdsNeeded + 1));
  EXPECT_FLOAT_EQ(seen.values[0], 0.0f);
  EXPECT_NEAR(seen.values[1], step / 10.0f, 1e-6f);
  EXPECT_NEAR(seen.values[99], 99 * step / 10.0f, 1e-4f);
  EXPECT_FLOAT_EQ(seen.values.back(), 1.0f);
  EXPECT_EQ(material->GetFloat("_NormalIntensity"), 0.0f);
  EXPECT_FALSE(kit.cutter->view->isActive());
  // Finishing clears the stored time, so a later cut begins at zero, unlike one that was broken
  // off.
  EXPECT_FLOAT_EQ(kit.cutting->currentTime(), 0.0f);
}

TEST(CuttingStep, UnfinishedWorkCarriesIntoTheNextCut) {
  StepKit kit;
  kit.cutting->Setup(kit.renderer->material());
  // Ten holds of 0.02 s make 0.2 s, which the second Setup must keep.
  for (int i = 0; i < 10; ++i) kit.cutting->MoveSteamerOnSurface(kit.world.ScreenOf3({0.5f, 0.5f, 0.0f}));
  kit.cutting->Setup(kit.renderer->material());
  EXPECT_NEAR(kit.cutting->currentTime(), 0.2f, 1e-5f);
}

}  // namespace
}  // namespace steps_testing
