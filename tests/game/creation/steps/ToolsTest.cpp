/*
 * Tests the two helpers that the steps share: the view of a hand tool and the rotation of the hat.
 * The tool tests follow one InstrumentView through showing, working, gliding over the hat and
 * hiding, running frames between calls because scale and position change over time. State such as
 * isActive changes within the call, so it is checked before any frame runs. The rotation tests
 * measure the turn and the shake, and that both stop on request.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/physics/PhysicsScene.h"
#include "game/creation/tools/RotationController.h"
#include "tests/game/creation/steps/ToolFixture.h"

namespace steps_testing {
namespace {

constexpr float EPS = 1e-4f;

TEST(InstrumentView, CapturesAuthoredScaleAndStartsHidden) {
  StepWorld world;
  Tool tool(world);
  // The fixture scales the tool to 2 and activates the root last. The view has to remember that
  // scale, as it later animates the tool down to 0 and back.
  EXPECT_EQ(tool.view->startScale(), glm::vec3(2.0f));
  EXPECT_FALSE(tool.view->isActive());
  EXPECT_FALSE(tool.instrument().activeSelf());
}

TEST(InstrumentView, EnableTwiceShowsOnceWithOneBurstAndGrowsToAuthoredScale) {
  StepWorld world;
  Tool tool(world);
  // Moves the carrier away first, so the position check below proves that Enable places it.
  tool.carrier().SetPosition({5.0f, 5.0f, 5.0f});
  tool.view->Enable();
  // A second call on a shown tool must do nothing; otherwise there would be two bursts.
  tool.view->Enable();
  EXPECT_EQ(BurstCount(world), 1);
  EXPECT_TRUE(tool.view->isActive());
  EXPECT_TRUE(tool.instrument().activeSelf());
  EXPECT_EQ(tool.carrier().position(), glm::vec3(-1.0f, -1.0f, 35.0f));
  // Growth starts from zero within the call, before any frame has run.
  EXPECT_EQ(tool.instrument().transform().localScale(), glm::vec3(0.0f));
  // Partway through the growth only a range is checked, so the easing curve may change. After 0.55
  // s in total the scale must be exactly 2.
  world.Seconds(0.25f);
  float half = tool.instrument().transform().localScale().x;
  EXPECT_GT(half, 0.0f);
  EXPECT_LT(half, 2.0f);
  world.Seconds(0.3f);
  EXPECT_EQ(tool.instrument().transform().localScale(), glm::vec3(2.0f));
}

TEST(InstrumentView, BurstsAppearAtTheFixedPositionAndGoAfterTwoSeconds) {
  StepWorld world;
  Tool tool(world);
  tool.view->Enable();
  world.Frames(1);
  engine::GameObject* burst = nullptr;
  // Looks through the persistent scene and the loaded ones, as the test does not depend on which
  // of them receives the burst.
  for (engine::GameObject* root : world.engine.scenes().persistentScene().rootObjects())
    if (root->name() == "StepBurst") burst = root;
  std::vector<engine::Scene*> scenes = world.engine.scenes().loadedScenes();
  for (engine::Scene* scene : scenes)
    for (engine::GameObject* root : scene->rootObjects())
      if (root->name() == "StepBurst") burst = root;
  ASSERT_NE(burst, nullptr);
  EXPECT_EQ(burst->transform().position(), glm::vec3(-0.8f, -0.25f, 35.0f));
  // Past two seconds, so the burst must have been removed by now.
  world.Seconds(2.1f);
  EXPECT_EQ(BurstCount(world), 0);
}

TEST(InstrumentView, DisableRightAfterEnableShrinksFromAuthoredScaleAndDeactivates) {
  StepWorld world;
  Tool tool(world);
  tool.view->Enable();
  tool.view->StartInteracting();
  tool.view->Disable();
  // One burst for showing and one for hiding.
  EXPECT_EQ(BurstCount(world), 2);
  EXPECT_FALSE(tool.view->isActive());
  EXPECT_FALSE(tool.view->isInteracting());
  EXPECT_FALSE(tool.particles->isPlaying());
  // The growth had only begun, at scale 0. Hiding must drop it and start from the full size, or
  // the tool would vanish with nothing to shrink.
  EXPECT_EQ(tool.instrument().transform().localScale(), glm::vec3(2.0f));
  world.Seconds(0.3f);
  // The object stays active while it shrinks; switching it off early would cut the animation
  // short.
  EXPECT_TRUE(tool.instrument().activeSelf());
  world.Seconds(0.3f);
  EXPECT_EQ(tool.instrument().transform().localScale(), glm::vec3(0.0f));
  EXPECT_FALSE(tool.instrument().activeSelf());
  tool.view->Disable();  // no guard: another burst
  EXPECT_EQ(BurstCount(world), 3);
}

TEST(InstrumentView, ShowingAgainWhileHidingKeepsTheToolShown) {
  StepWorld world;
  Tool tool(world);
  tool.view->Enable();
  world.Seconds(0.6f);
  tool.view->Disable();
  // Stops in the middle of the shrinking, with its closing deactivation still to come.
  world.Seconds(0.2f);
  tool.view->Enable();
  // Long enough for the abandoned hiding to have run out: if it were still alive, it would switch
  // the tool off by now.
  world.Seconds(0.6f);
  EXPECT_TRUE(tool.instrument().activeSelf());
  EXPECT_EQ(tool.instrument().transform().localScale(), glm::vec3(2.0f));
}

TEST(InstrumentView, InteractingStartsParticlesOnceAndRecolours) {
  StepWorld world;
  Tool tool(world);
  // Works without Enable: interacting and being shown are separate states.
  tool.view->StartInteracting();
  tool.view->StartInteracting();
  EXPECT_TRUE(tool.view->isInteracting());
  EXPECT_TRUE(tool.particles->isPlaying());
  tool.view->StopInteracting();
  EXPECT_FALSE(tool.view->isInteracting());
  // Checks emission, not playing, because particles already in the air may live on after the stop.
  // Hiding the tool is stricter and ends playing as well.
  EXPECT_FALSE(tool.particles->isEmitting());
  tool.view->SetParticlesColor({1, 0, 0, 1}, {0, 0, 1, 1});
  EXPECT_EQ(tool.particlesMaterial->GetColor("_Color"), glm::vec4(1, 0, 0, 1));
  EXPECT_EQ(tool.particlesMaterial->GetColor("_ColorBack"), glm::vec4(0, 0, 1, 1));
}

TEST(InstrumentView, MoveOnSurfaceGlidesAboveTheHitAndTiltsToTheNormal) {
  StepWorld world;
  Tool tool(world);
  tool.view->Enable();
  glm::vec3 target{1.0f, 0.5f, 0.0f};
  // The hit point is returned at once, while the carrier needs the following frames to get there.
  glm::vec3 hit = tool.view->MoveSteamerOnSurface(world.ScreenOf3(target));
  EXPECT_NEAR(glm::distance(hit, target), 0.0f, 1e-3f);
  world.Seconds(0.35f);
  // The offset is half a unit along world y, not along the surface normal.
  EXPECT_NEAR(glm::distance(tool.carrier().position(), target + glm::vec3(0, 0.5f, 0)), 0.0f, 1e-3f);
  // The square faces the camera (-z); the tool stands on it.
  EXPECT_NEAR(glm::distance(tool.carrier().up(), glm::vec3(0, 0, -1)), 0.0f, 1e-3f);
}

struct MissCase {
  const char* name;
  bool isUntagged;
  bool isIgnoreLayer;
  // The world point that is aimed at, not a place where anything is put.
  glm::vec3 world;
};

class InstrumentMiss : public ::testing::TestWithParam<MissCase> {};

TEST_P(InstrumentMiss, ReturnsZeroAndLeavesTheToolWhereItIs) {
  StepWorld world;
  Tool tool(world);
  tool.view->Enable();
  if (GetParam().isUntagged) world.hat->SetTag("Untagged");
  if (GetParam().isIgnoreLayer) world.hat->SetLayer(engine::PhysicsScene::IGNORE_RAYCAST_LAYER);
  // Taken after Enable, which moves the carrier to its starting place.
  glm::vec3 before = tool.carrier().position();
  EXPECT_EQ(tool.view->MoveSteamerOnSurface(world.ScreenOf3(GetParam().world)), glm::vec3(0.0f));
  // Longer than the 0.35 s in which a hit completes its glide, so a move begun by mistake would
  // show.
  world.Seconds(0.4f);
  EXPECT_EQ(tool.carrier().position(), before);
}

// The last two cases aim at (1, 1), which lies on the square, so only the tag or the layer can
// cause the miss. The centre would not do, because a hit there also returns zero.
INSTANTIATE_TEST_SUITE_P(Cases, InstrumentMiss,
                         ::testing::Values(MissCase{"EmptySpace", false, false, {40.0f, 40.0f, 0.0f}},
                                           MissCase{"NotTaggedHat", true, false, {1.0f, 1.0f, 0.0f}},
                                           MissCase{"IgnoreRaycastLayer", false, true, {1.0f, 1.0f, 0.0f}}),
                         [](const auto& c) { return std::string(c.param.name); });

// The zero vector doubles as the sign for a miss, so a hit exactly at the origin cannot be told
// apart. Tests that need a hit aim off centre.
TEST(InstrumentView, HitAtTheWorldOriginReadsAsAMiss) {
  StepWorld world;
  Tool tool(world);
  // The camera looks straight at the origin, which lies on the square.
  EXPECT_EQ(tool.view->MoveSteamerOnSurface(world.ScreenOf3(glm::vec3(0.0f))), glm::vec3(0.0f));
}

TEST(RotationController, TurnsAQuarterEveryThreeSecondsAndStopsWhereItIs) {
  StepWorld world;
  Game::Controllers::RotationController rotation(world.tweens);
  rotation.StartRotate(*world.hat);
  // Coarse frames of 0.05 s: 60 of them make the three seconds, and the turn must not depend on
  // the frame rate.
  world.Seconds(3.0f, 0.05f);
  EXPECT_NEAR(world.hat->transform().eulerAngles().y, 90.0f, 0.5f);
  world.Seconds(3.0f, 0.05f);
  EXPECT_NEAR(world.hat->transform().eulerAngles().y, 180.0f, 0.5f);
  // Halfway into the third quarter, so stopping is tested in mid-turn and not at the end of a
  // tween.
  world.Seconds(1.5f, 0.05f);
  rotation.StopRotate();
  EXPECT_FALSE(rotation.rotateTween().IsActive());
  EXPECT_FALSE(rotation.bounceTween().IsActive());
  glm::quat stopped = world.hat->transform().rotation();
  // The shake changes the scale as well, so the scale after stopping is recorded and must not
  // drift either.
  glm::vec3 scale = world.hat->transform().localScale();
  world.Seconds(1.0f, 0.05f);
  EXPECT_NEAR(glm::abs(glm::dot(world.hat->transform().rotation(), stopped)), 1.0f, EPS);
  EXPECT_EQ(world.hat->transform().localScale(), scale);
}

TEST(RotationController, ShakesOnlyTheHeightWithinStrength) {
  StepWorld world;
  Game::Controllers::RotationController rotation(world.tweens);
  rotation.StartRotate(*world.hat);
  // Keeps the largest deviation seen in one second of frames, since a single sample could catch
  // the shake as it passes through 1.
  float maxDy = 0.0f;
  for (int i = 0; i < 60; ++i) {
    world.Frames(1);
    glm::vec3 s = world.hat->transform().localScale();
    EXPECT_FLOAT_EQ(s.x, 1.0f);
    EXPECT_FLOAT_EQ(s.z, 1.0f);
    maxDy = std::max(maxDy, std::abs(s.y - 1.0f));
  }
  EXPECT_GT(maxDy, 0.0f);
  // The height must stay between 0.95 and 1.05, while the check above it makes sure that there is
  // a shake at all.
  EXPECT_LE(maxDy, 0.05f + EPS);
}

}  // namespace
}  // namespace steps_testing
