/*
 * Plays animator clips as awaitable tasks and counts the engine frames until each completes. The
 * fixture loads a controller from the test assets and steps the engine by hand, so a clip's length
 * and the animator's speed turn into an exact number of frames. A missing clip has to surface as a
 * faulted task carrying a message, and the duration arithmetic is also checked alone.
 */
#include <gtest/gtest.h>

#include "app/common/EngineExtensions.h"
#include "engine/anim/AnimTypes.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"

namespace {

using VarnelCommon::Common::Extensions::EngineExtensions;

struct AnimatedWindow {
  AnimatedWindow() : engine(MILLINER_SOURCE_DIR "/tests/app/assets") {
    engine::Log::SetEchoToStderr(false);
    engine::anim::RegisterAnimTypes(engine.types());
    animators = std::make_unique<engine::anim::AnimatorSystem>(engine);
    engine::GameObject& window = engine.CreateObject("QuestWindow", &engine.scenes().persistentScene());
    animator = &window.AddComponent<engine::anim::Animator>();
    animator->SetController(&engine.resources().Load<engine::anim::AnimatorController>("WindowAnimator"));
  }
  ~AnimatedWindow() {
    engine.Shutdown();
    engine::Log::SetEchoToStderr(true);
  }
  // Frames of 0.05 s until the task completes; how many it took.
  int FramesUntilDone(const engine::Task<void>& task) {
    int frames = 0;
    // The cap of 100 frames, 5 s of game time, makes a task that never completes fail its test
    // instead of hanging it.
    while (!task.IsCompleted() && frames < 100) {
      engine.Frame(0.05f, {});
      ++frames;
    }
    return frames;
  }
  engine::Engine engine;
  // Declared after the engine it refers to, so it is destroyed first, after Shutdown has run in
  // the destructor body.
  std::unique_ptr<engine::anim::AnimatorSystem> animators;
  engine::anim::Animator* animator = nullptr;
};

TEST(PlayAwaitable, WaitsForTheClipToPlayAtTheAnimatorsSpeed) {
  struct Case {
    float speed;
    int frames;  // of 0.05 s
  };
  // The counts follow from a 0.5 s clip: 0.5 / 1 is 10 frames of 0.05 s, 0.5 / 2 is 5 and 0.5 /
  // 0.5 is 20.
  for (Case c : {Case{1.0f, 10}, Case{2.0f, 5}, Case{0.5f, 20}}) {
    SCOPED_TRACE(c.speed);
    AnimatedWindow t;
    t.engine.Frame(0.05f, {});
    t.animator->SetSpeed(c.speed);
    engine::Task<void> shown = EngineExtensions::PlayAwaitable(*t.animator, "Show");
    // No frame has run since the call, so the state must switch at once, not on the next update.
    EXPECT_EQ(t.animator->GetCurrentAnimatorStateInfo(0).name, "Show");
    EXPECT_EQ(t.FramesUntilDone(shown), c.frames);
    EXPECT_FALSE(shown.IsFaulted());
    EXPECT_GE(t.animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0f)
        << "the clip has played through";
  }
}

TEST(PlayAwaitable, AClipTheControllerDoesNotHaveFailsTheTask) {
  AnimatedWindow t;
  engine::LogCapture log;
  engine::Task<void> task = EngineExtensions::PlayAwaitable(*t.animator, "Hide");
  t.FramesUntilDone(task);
  ASSERT_TRUE(task.IsFaulted());
  try {
    // Result rethrows the task's stored exception; reaching the line after it means nothing was
    // thrown.
    task.Result();
    ADD_FAILURE() << "no failure";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Not found clip : Hide in animator : QuestWindow");
  }
}

TEST(PlayAwaitable, DurationIsTheClipLengthAtTheSpeed) {
  EXPECT_EQ(EngineExtensions::PlayDurationMs(0.5f, 1.0f), 500);
  EXPECT_EQ(EngineExtensions::PlayDurationMs(0.5f, 2.0f), 250);
  // Length over speed has no finite value at speed 0, so that case yields 0 ms.
  EXPECT_EQ(EngineExtensions::PlayDurationMs(0.5f, 0.0f), 0) << "a stopped animator is not waited for";
}

}  // namespace
