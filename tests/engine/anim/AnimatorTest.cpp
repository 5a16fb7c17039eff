// The Animator's states and time: triggers, exit times, speed, enabling, Play, and the
// curves it writes, on the authored hat template.
#include "AnimTestSupport.h"

#include <cmath>

namespace engine::anim::testing {
namespace {

class AnimatorTest : public AnimTest {};

// Whether `q` is the rotation of the Euler angles `degrees` (either sign of the quaternion).
::testing::AssertionResult IsRotation(glm::quat q, glm::vec3 degrees) {
  float dot = std::abs(glm::dot(q, Transform::EulerToQuat(degrees)));
  if (dot > 1.0f - 1e-6f) return ::testing::AssertionSuccess();
  glm::vec3 e = Transform::QuatToEuler(q);
  return ::testing::AssertionFailure() << "rotation is (" << e.x << ", " << e.y << ", " << e.z << ")";
}

TEST_F(AnimatorTest, TriggerMovesToTheNextStateAndIsConsumed) {
  Animator& hat = MakeHat();
  EXPECT_EQ(StateOf(hat), "Idle");
  hat.SetTrigger("Falling");
  EXPECT_TRUE(hat.IsTriggerSet("Falling"));
  Step();
  EXPECT_EQ(StateOf(hat), "Falling");
  EXPECT_FALSE(hat.IsTriggerSet("Falling"));
  EXPECT_NEAR(Normalized(hat), 1.0f / 60, 1e-5f);  // the state played the rest of that frame
}

TEST_F(AnimatorTest, TriggerWaitsUntilAStateThatUsesIt) {
  Animator& hat = MakeHat();
  hat.SetTrigger("Bending");  // only "Spinning" leaves by it
  Step(10);
  EXPECT_EQ(StateOf(hat), "Idle");
  EXPECT_TRUE(hat.IsTriggerSet("Bending"));
  hat.SetTrigger("Falling");
  Step(60 + 2);  // Falling plays through, exits to Spinning, which leaves at once by the waiting trigger
  EXPECT_EQ(StateOf(hat), "Bending");
  EXPECT_FALSE(hat.IsTriggerSet("Bending"));
}

TEST_F(AnimatorTest, ResetTriggerAndAnyStateTransition) {
  Animator& hat = MakeHat();
  hat.SetTrigger("Falling");
  hat.ResetTrigger("Falling");
  Step();
  EXPECT_EQ(StateOf(hat), "Idle");
  hat.Play("Bending");
  hat.SetTrigger("Reset");  // any state goes back to Idle
  Step();
  EXPECT_EQ(StateOf(hat), "Idle");
}

struct TimeCase {
  const char* what;
  const char* state;
  float speed;
  bool isEnabled;
  bool isActive;
  int frames;  // of 1/60 s
  float normalized;
  float y;  // the root's localPosition.y afterwards; the clip rises 0 to 2 over its length
};

class AnimatorTime : public AnimTest, public ::testing::WithParamInterface<TimeCase> {};

TEST_P(AnimatorTime, GrowsWithSpeedAndStandsStillWhenOff) {
  const TimeCase& c = GetParam();
  Animator& hat = MakeHat();
  hat.transform().SetLocalPosition({0, -5, 0});
  hat.Play(c.state);
  hat.SetSpeed(c.speed);
  hat.SetEnabled(c.isEnabled);
  hat.gameObject().SetActive(c.isActive);
  Step(c.frames);
  EXPECT_NEAR(Normalized(hat), c.normalized, 1e-4f) << c.what;
  EXPECT_NEAR(hat.transform().localPosition().y, c.y, 1e-4f) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Speeds, AnimatorTime,
    ::testing::Values(TimeCase{"speed 1", "Double", 1, true, true, 15, 0.5f, 1},
                      TimeCase{"speed 2", "Double", 2, true, true, 15, 1, 2},
                      TimeCase{"speed 0 pauses but holds the pose", "Double", 0, true, true, 15, 0, 0},
                      TimeCase{"half speed, state speed 2", "Double", 0.5f, true, true, 30, 0.5f, 1},
                      TimeCase{"past the end of a non-looping state", "Double", 1, true, true, 90, 3, 2},
                      TimeCase{"disabled", "Double", 1, false, true, 30, 0, -5},
                      TimeCase{"object inactive", "Double", 1, true, false, 30, 0, -5},
                      TimeCase{"negative speed stops at 0", "Double", -1, true, true, 15, 0, 0}));

TEST_F(AnimatorTest, DisabledAnimatorResumesWhereItStopped) {
  Animator& hat = MakeHat();
  hat.Play("Double");
  Step(6);
  hat.SetEnabled(false);
  Step(30);
  EXPECT_NEAR(Normalized(hat), 0.2f, 1e-4f);
  hat.SetEnabled(true);
  Step(6);
  EXPECT_NEAR(Normalized(hat), 0.4f, 1e-4f);
}

TEST_F(AnimatorTest, LoopingStateWrapsItsPoseWhileNormalisedTimeKeepsGrowing) {
  Animator& hat = MakeHat();
  hat.Play("Spinning");
  Step(75);
  AnimatorStateInfo info = hat.GetCurrentAnimatorStateInfo(0);
  EXPECT_TRUE(info.loop);
  EXPECT_NEAR(info.normalizedTime, 1.25f, 1e-4f);
  EXPECT_NEAR(hat.transform().localPosition().x, 0.25f, 1e-4f);
  // The same clip in a state that overrides its loop flag stops at the end.
  hat.Play("Once");
  Step(75);
  EXPECT_NEAR(hat.transform().localPosition().x, 1.0f, 1e-4f);
}

TEST_F(AnimatorTest, ExitTimeLeavesAtTheExactMomentAndPlaysTheRestInTheNextState) {
  Animator& hat = MakeHat();
  hat.SetTrigger("Falling");
  Step(3, 0.3f);
  EXPECT_EQ(StateOf(hat), "Falling");
  EXPECT_NEAR(Normalized(hat), 0.9f, 1e-5f);
  Step(1, 0.3f);  // reaches 1.0 after 0.1 s; 0.2 s are left for Spinning
  EXPECT_EQ(StateOf(hat), "Spinning");
  EXPECT_NEAR(Normalized(hat), 0.2f, 1e-5f);
  EXPECT_NEAR(hat.transform().localPosition().y, 2.0f, 1e-5f);  // Falling's last pose was written
  EXPECT_NEAR(hat.transform().localPosition().x, 0.2f, 1e-5f);
}

TEST_F(AnimatorTest, PlayRestartsAStateAndRejectsAnUnknownOne) {
  Animator& hat = MakeHat();
  EXPECT_TRUE(hat.Play("Double"));
  Step(15);
  EXPECT_NEAR(Normalized(hat), 0.5f, 1e-4f);
  EXPECT_TRUE(hat.Play("Double"));
  EXPECT_EQ(Normalized(hat), 0.0f);
  Step(3);
  EXPECT_NEAR(Normalized(hat), 0.1f, 1e-4f);

  EXPECT_FALSE(hat.Play("Nope"));
  EXPECT_EQ(StateOf(hat), "Double");
  EXPECT_EQ(ErrorsWith("has no state 'Nope'").size(), 1u);
}

TEST_F(AnimatorTest, UnknownTriggerAndLayerAreErrorLines) {
  Animator& hat = MakeHat();
  hat.SetTrigger("Jump");
  EXPECT_EQ(ErrorsWith("controller 'Hat' has no trigger 'Jump'").size(), 1u);
  EXPECT_EQ(hat.GetCurrentAnimatorStateInfo(1).name, "");
  EXPECT_EQ(ErrorsWith("there is no layer 1").size(), 1u);
  hat.SetTrigger("Unused");  // declared but used by no transition: fine
  EXPECT_TRUE(hat.IsTriggerSet("Unused"));
  EXPECT_EQ(log.Errors().size(), 2u);
}

TEST_F(AnimatorTest, CurvesDriveChildBonesAndThePropertySink) {
  Animator& hat = MakeHat();
  Transform* bone = hat.transform().Find("Armature/Bone1");
  ASSERT_NE(bone, nullptr);
  auto* sink = hat.GetComponent<PropertySink>();
  hat.Play("Bending");
  Step(30);  // 0.5 s: halfway up the smooth rise to 120 degrees
  EXPECT_TRUE(IsRotation(bone->localRotation(), {60, 0, 0}));
  EXPECT_NEAR(bone->localScale().y, 1.0f, 1e-6f);     // constant until the key at 1 s
  EXPECT_NEAR(bone->localPosition().y, 1.0f, 1e-6f);  // not animated: untouched
  Step(30);
  EXPECT_TRUE(IsRotation(bone->localRotation(), {120, 0, 0}));
  EXPECT_NEAR(bone->localScale().y, 3.0f, 1e-6f);
  EXPECT_NEAR(sink->floats.at("_Cutoff"), 0.5f, 1e-5f);
  glm::vec4 color = sink->colors.at("_Color");
  EXPECT_NEAR(color.r, 0.5f, 1e-5f);
  EXPECT_NEAR(color.b, 1.0f, 1e-5f);
  EXPECT_NEAR(color.a, 0.5f, 1e-5f);
}

TEST_F(AnimatorTest, UnanimatedAxesKeepTheirAnglesBeyondWhatADecompositionGives) {
  // Past x = 90 the angles read back as (180 - x, y + 180, 180); the clip animates x alone
  // and must not pick up the other two from that reading.
  Animator& hat = MakeHat();
  Transform* bone = hat.transform().Find("Armature/Bone1");
  bone->SetLocalEulerAngles({0, 40, 0});
  const AnimationCurve& bend = engine.resources().Load<AnimationClip>("Bend").curves[0].curve;
  hat.Play("Bending");
  for (int frame = 1; frame <= 60; ++frame) {
    Step();
    float x = bend.Evaluate(Normalized(hat) * 2.0f);
    ASSERT_TRUE(IsRotation(bone->localRotation(), {x, 40, 0})) << "frame " << frame << ", x " << x;
  }
}

TEST_F(AnimatorTest, MissingTargetsAreReportedOnceAndTheRestStillPlays) {
  Animator& hat = MakeHat();
  hat.Play("Lost");
  Step(30);
  std::string file = AnimAssets() + "/resources/Lost.json: ";
  EXPECT_EQ(ErrorsWith(file + "fields.curves[0].path: no object 'Nowhere' under 'Hat'").size(), 1u);
  EXPECT_EQ(ErrorsWith(file + "fields.curves[1].property: 'anchoredPosition.x' needs a UI rectangle").size(),
            1u);
  EXPECT_EQ(ErrorsWith(file + "fields.colorCurves[0].property: 'Armature' has no component").size(), 1u);
  EXPECT_NEAR(hat.transform().localPosition().z, 2.0f, 1e-4f);
}

TEST_F(AnimatorTest, DestroyedBoneIsSkipped) {
  Animator& hat = MakeHat();
  hat.Play("Bending");
  Step();
  engine.Destroy(hat.transform().Find("Armature")->gameObject());
  Step(5);  // would write through a dead transform if the binding kept it
  EXPECT_EQ(hat.transform().Find("Armature"), nullptr);
  EXPECT_TRUE(log.Errors().empty());
}

TEST_F(AnimatorTest, AnimatorAddedInCodeStartsInItsControllersDefaultState) {
  GameObject& object = engine.CreateObject("Plain", &engine.scenes().persistentScene());
  Animator& animator = object.AddComponent<Animator>();
  EXPECT_EQ(StateOf(animator), "");
  animator.SetController(&engine.resources().Load<AnimatorController>("Hat"));
  EXPECT_EQ(StateOf(animator), "Idle");
  EXPECT_EQ(animator.GetCurrentAnimatorStateInfo(0).length, 1.0f);  // an empty state lasts 1 s
  Step(30);
  EXPECT_NEAR(Normalized(animator), 0.5f, 1e-4f);
}

}  // namespace
}  // namespace engine::anim::testing
