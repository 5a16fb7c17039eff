// The per-engine animator system: how it joins the frame, and that it may go before or
// after its engine.
#include "AnimTestSupport.h"

#include <memory>

namespace engine::anim::testing {
namespace {

// Holds no engine or system, unlike AnimTest, because each test here decides whether a system
// exists and which of the two is destroyed first.
class AnimatorSystemTest : public ::testing::Test {
 protected:
  AnimatorSystemTest() { Log::SetEchoToStderr(false); }
  ~AnimatorSystemTest() override { Log::SetEchoToStderr(true); }

  // The engine must already know the test types, so RegisterTestTypes comes before this call. The
  // animator belongs to the engine's object, and the reference is good only while that lives.
  static Animator& MakeHat(Engine& engine) {
    GameObject& hat = engine.Instantiate(*engine.resources().LoadTemplate("HatTemplate"));
    return *hat.GetComponent<Animator>();
  }

  // As a fixture member it outlives the engines made in the test bodies, so it also captures what
  // they log while being torn down.
  LogCapture log;
};

// The reader samples the animator during LateUpdate of the same frame. Double runs at twice the
// speed, so 0.25 s gives 0.5; an animator advanced after LateUpdate would still show 0, and -1
// would mean that LateUpdate never ran.
TEST_F(AnimatorSystemTest, AdvancesInTheAnimatorPhaseBeforeLateUpdate) {
  struct LateReader : Component {
    float seen = -1;
    Animator* animator = nullptr;
    void LateUpdate() override { seen = animator->GetCurrentAnimatorStateInfo(0).normalizedTime; }
  };
  Engine engine(AnimAssets());
  RegisterTestTypes(engine.types());
  AnimatorSystem system(engine);
  Animator& hat = MakeHat(engine);
  hat.Play("Double");
  auto& reader = hat.gameObject().AddComponent<LateReader>();
  reader.animator = &hat;
  engine.Frame(0.25f, {});
  EXPECT_FLOAT_EQ(reader.seen, 0.5f);
  EXPECT_EQ(system.animatorCount(), 1u);
  hat.SetEnabled(false);
  // No frame runs in between: disabling takes the animator off the count at once.
  EXPECT_EQ(system.animatorCount(), 0u);
}

TEST_F(AnimatorSystemTest, FollowsTimeScale) {
  Engine engine(AnimAssets());
  RegisterTestTypes(engine.types());
  AnimatorSystem system(engine);
  Animator& hat = MakeHat(engine);
  hat.Play("Double");
  engine.time().SetTimeScale(0.5f);
  engine.Frame(0.25f, {});
  // 0.25 s at half time scale is 0.125 s, doubled by the state's speed to 0.25.
  EXPECT_FLOAT_EQ(hat.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f);
}

TEST_F(AnimatorSystemTest, AnimatorWithoutASystemSaysSoAndStandsStill) {
  Engine engine(AnimAssets());
  RegisterTestTypes(engine.types());
  Animator& hat = MakeHat(engine);
  hat.Play("Double");
  engine.Frame(0.25f, {});
  EXPECT_EQ(hat.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
  // Asserted because the next line indexes the list; it also shows that a single frame logs a
  // single error.
  ASSERT_EQ(log.Errors().size(), 1u);
  EXPECT_TRUE(Contains(log.Errors()[0], "the engine has no AnimatorSystem"));
}

TEST_F(AnimatorSystemTest, OnlyOnePerEngine) {
  Engine engine(AnimAssets());
  AnimatorSystem system(engine);
  // The refused second system must leave the first one registered, which the next line checks.
  EXPECT_THROW(AnimatorSystem second(engine), std::logic_error);
  EXPECT_EQ(AnimatorSystem::Of(engine), &system);
}

TEST_F(AnimatorSystemTest, MayGoBeforeItsEngine) {
  Engine engine(AnimAssets());
  RegisterTestTypes(engine.types());
  auto system = std::make_unique<AnimatorSystem>(engine);
  Animator& hat = MakeHat(engine);
  hat.Play("Double");
  // The hat is still enabled here, so the system goes while it has an animator to drive.
  system.reset();
  engine.Frame(0.25f, {});
  EXPECT_EQ(hat.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
  hat.SetEnabled(false);  // must not reach the destroyed system
  EXPECT_EQ(AnimatorSystem::Of(engine), nullptr);
}

TEST_F(AnimatorSystemTest, MayOutliveItsEngine) {
  // Declared outside the block so that the engine, local to it, is destroyed first.
  std::unique_ptr<AnimatorSystem> system;
  {
    Engine engine(AnimAssets());
    RegisterTestTypes(engine.types());
    system = std::make_unique<AnimatorSystem>(engine);
    MakeHat(engine).Play("Double");
    engine.Frame(0.25f, {});
  }  // the engine's teardown disables the hat while the system is still there
  EXPECT_EQ(system->animatorCount(), 0u);
  // Destroys the system when its engine is already gone, so its destructor must not use that
  // engine.
  system.reset();
  // A new engine, perhaps at the same address, starts without a system.
  Engine next(AnimAssets());
  EXPECT_EQ(AnimatorSystem::Of(next), nullptr);
}

}  // namespace
}  // namespace engine::anim::testing
