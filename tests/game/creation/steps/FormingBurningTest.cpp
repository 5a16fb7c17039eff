/*
 * Checks the forming and burning steps of making a hat, using the controllers, views and animator
 * supplied by StepKit. In the forming step the hat turns first, and after that a hold over it
 * plays the bending animation and a lift or a miss pauses it, until the animation is through. In
 * the burning step the hat's colour follows the progress of the burn animation from the painting
 * colour to the burn colour. Simulated time is advanced by hand, and the recorder collects
 * progress and finished calls.
 */
#include <gtest/gtest.h>

#include "tests/game/creation/steps/StepKit.h"

namespace steps_testing {
namespace {

float NormalizedTime(const engine::anim::Animator& a) {
  return a.GetCurrentAnimatorStateInfo(0).normalizedTime;
}

struct FormingStep : ::testing::Test {
  // Leaves the step ready for input. The hold sent right after the start must be ignored because
  // the hat is still turning; 0.55 s is enough for the turn to end and the controller to
  // subscribe.
  void StartAndTurn() {
    kit.formingController->StartStep(*kit.hatView);
    kit.input.Hold(kit.world.ScreenOf({0.5f, 0.5f, 0.0f}));  // before the controller listens
    EXPECT_TRUE(kit.recorder.progress.empty());
    kit.world.Seconds(0.55f);
  }
  glm::vec2 Over() const { return kit.world.ScreenOf(glm::vec3(0.5f, 0.5f, 0.0f)); }
  StepKit kit;
};

TEST_F(FormingStep, TurnsToTheFormingAngleThenWaitsPausedWithTheToolShown) {
  kit.animator->SetEnabled(false);  // as the steaming step leaves it
  StartAndTurn();
  EXPECT_NEAR(kit.world.hat->transform().eulerAngles().y, 30.0f, 1e-3f);
  EXPECT_TRUE(kit.animator->enabled());
  EXPECT_EQ(kit.animator->speed(), 0.0f);
  EXPECT_TRUE(kit.former->view->isActive());
  EXPECT_TRUE(kit.input.IsSubscribed(*kit.formingController));
}

TEST_F(FormingStep, PlaysOnlyWhileHeldOverTheHatAndEndsWhenTheBendHasPlayedThrough) {
  StartAndTurn();
  kit.input.Hold(Over());
  EXPECT_EQ(kit.animator->speed(), 1.0f);
  EXPECT_TRUE(kit.former->view->isInteracting());
  kit.world.Seconds(0.3f);
  kit.input.Lift();
  EXPECT_EQ(kit.animator->speed(), 0.0f);
  EXPECT_FALSE(kit.former->view->isInteracting());
  kit.world.Seconds(0.3f);
  // Read after the lift, this is the point where the animation stands still; the single held frame
  // below must move it further.
  float paused = NormalizedTime(*kit.animator);
  EXPECT_TRUE(kit.animator->GetCurrentAnimatorStateInfo(0).IsName("Bending"));

  kit.input.Hold(Over());
  kit.world.Frames(1);
  kit.input.Hold(glm::vec2(kit.world.Nowhere()));
  EXPECT_EQ(kit.animator->speed(), 0.0f) << "a miss pauses like a lift";
  EXPECT_FALSE(kit.former->view->isInteracting());
  EXPECT_GT(NormalizedTime(*kit.animator), paused);

  int holds = 0;
  // The limit of 200 holds stops the loop if the step never finishes, and the assertion after it
  // then ends the test before progress is indexed from its end.
  while (kit.recorder.finished == 0 && holds < 200) {
    kit.input.Hold(Over());
    kit.world.Frames(1);
    ++holds;
  }
  ASSERT_EQ(kit.recorder.finished, 1);
  EXPECT_FLOAT_EQ(kit.recorder.progress.back(), 1.0f);
  float lastBefore = kit.recorder.progress[kit.recorder.progress.size() - 2];
  EXPECT_LE(lastBefore, 1.0f);
  // Progress may stand still but must not go back, including across the earlier pauses.
  for (std::size_t i = 1; i < kit.recorder.progress.size(); ++i)
    EXPECT_GE(kit.recorder.progress[i], kit.recorder.progress[i - 1]);
  EXPECT_EQ(kit.animator->speed(), 1.0f) << "left playing for the burn";
  EXPECT_FALSE(kit.former->view->isActive());
  EXPECT_FALSE(kit.input.IsSubscribed(*kit.formingController));
}

struct BurningStep : ::testing::Test {
  // Raises the end of painting directly, so no brush strokes are needed. The recorder counts this
  // as one finished step, so the burn is the second.
  void Paint() {
    kit.paintingController->StartStep(*kit.hatView);
    kit.painting->onPaintEnds.Invoke();
  }
  StepKit kit;
};

TEST_F(BurningStep, WaitsHalfASecondThenBlendsWithTheAnimationAndEndsInTheBurnColour) {
  Paint();
  std::vector<float> seen;
  kit.burning->onUpdateProgress.Add([&](float p) { seen.push_back(p); });
  ModelDraw::Scripts::PaintableTexture* surface = kit.drawer->PaintSurface();
  ASSERT_NE(surface, nullptr);
  kit.burningController->StartStep(*kit.hatView);
  // Just short of the half second of waiting, so no progress and no burning may be seen yet.
  kit.world.Seconds(0.45f);
  EXPECT_TRUE(seen.empty());
  EXPECT_FALSE(kit.burning->isBurning());

  glm::vec4 paint = kit.hatView->paintingColor;
  glm::vec4 burn = kit.hatView->burnColor;
  bool sawBlend = false;
  while (kit.recorder.finished < 2 && seen.size() < 300) {
    kit.world.Frames(1);
    if (!seen.empty() && kit.burning->isBurning()) {
      // The reported progress can pass 1 when a frame runs beyond the end of the animation, so it
      // is limited before the expected colour is computed. At t = 0.25 that colour is three
      // quarters paint and one quarter burn.
      float t = std::min(seen.back(), 1.0f);
      glm::vec4 expected = paint + (burn - paint) * t;
      EXPECT_NEAR(glm::distance(surface->PaintedTexture()->lastClearColor(), expected), 0.0f, 1e-5f);
      EXPECT_EQ(surface->RunTimeTexture()->lastClearColor(), surface->PaintedTexture()->lastClearColor());
      // Requires at least one frame well inside the blend, so a direct jump from the first colour
      // to the last would fail.
      sawBlend = sawBlend || (t > 0.1f && t < 0.9f);
    }
  }
  EXPECT_TRUE(sawBlend);
  EXPECT_EQ(kit.recorder.finished, 2);
  EXPECT_EQ(surface->PaintedTexture()->lastClearColor(), burn);
  EXPECT_FLOAT_EQ(kit.recorder.progress.back(), 1.0f);
  EXPECT_FALSE(kit.burning->isBurning());
}

TEST_F(BurningStep, AnAnimationAlreadyThroughJumpsStraightToTheBurnColour) {
  Paint();
  kit.animator->Play("Burning");
  kit.world.Seconds(1.2f);  // the state has played through before the burn starts
  // Sets up the burn without its controller, so the animator keeps the finished state it is
  // already in.
  kit.burning->Setup(kit.hatView->paintingColor, kit.hatView->burnColor, *kit.animator);
  // No trigger transition from a finished Burning state: it stays reporting 1 or more.
  int finished = 0;
  std::vector<float> seen;
  kit.burning->onBurnFinished.Add([&] { ++finished; });
  kit.burning->onUpdateProgress.Add([&](float p) { seen.push_back(p); });
  kit.burning->StartBurn();
  kit.world.Seconds(0.5f);
  kit.world.Frames(1);
  EXPECT_EQ(finished, 1);
  // Two reports are expected: the animation's own value, which is already 1 or more, and then the
  // closing report of exactly 1.
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_GE(seen[0], 1.0f);
  EXPECT_FLOAT_EQ(seen[1], 1.0f);
  EXPECT_EQ(kit.drawer->PaintSurface()->PaintedTexture()->lastClearColor(), kit.hatView->burnColor);
}

}  // namespace
}  // namespace steps_testing
