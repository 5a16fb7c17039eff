#include "app/FreezeTimeService.h"

#include <gtest/gtest.h>

#include "AppFixture.h"

namespace {

// A key pressed and released within one frame: it went down in that frame.
engine::PlatformEvent KeyDown(int key) {
  return MakeEvent(engine::PlatformEvent::Kind::KeyDown, false, key);
}
engine::PlatformEvent KeyUp(int key) {
  return MakeEvent(engine::PlatformEvent::Kind::KeyUp, false, key);
}

TEST(FreezeTimeService, KeysFreezeResumeAndStepOneFrame) {
  AppFixture t;
  t.Make("Debug").AddComponent<Core::FreezeTimeService>();
  t.Frames(1, 0.1f);  // Start

  t.Frames(1, 0.1f, {KeyDown(engine::KeyP), KeyUp(engine::KeyP)});
  EXPECT_EQ(t.engine.time().timeScale(), 0.0f);

  // P and C in the same frame: C is checked after P.
  t.Frames(1, 0.1f, {KeyDown(engine::KeyP), KeyDown(engine::KeyC), KeyUp(engine::KeyP), KeyUp(engine::KeyC)});
  EXPECT_EQ(t.engine.time().timeScale(), 1.0f);

  t.Frames(1, 0.1f, {KeyDown(engine::KeyP), KeyUp(engine::KeyP)});
  double frozenAt = t.engine.time().time();
  t.Frames(1, 0.1f, {KeyDown(engine::KeyN), KeyUp(engine::KeyN)});
  EXPECT_EQ(t.engine.time().timeScale(), 1.0f) << "one frame of play";
  t.Frames(1, 0.1f);
  EXPECT_EQ(t.engine.time().timeScale(), 0.0f) << "then frozen again";
  EXPECT_NEAR(t.engine.time().time() - frozenAt, 0.1, 1e-6) << "exactly one frame advanced game time";
  t.Frames(3, 0.1f);
  EXPECT_NEAR(t.engine.time().time() - frozenAt, 0.1, 1e-6);
}

}  // namespace
