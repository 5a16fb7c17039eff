// The engine's accessors of services that other modules set up (tweens, data folder,
// rendering), and the lifecycle calls that only the core's object model may make.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/render/Graphics.h"
#include "engine/render/NullDevice.h"
#include "engine/tween/TweenManager.h"
#include "tests/engine/core/CoreFixture.h"

namespace engine::testing {
namespace {

// Outside the engine the lifecycle bookkeeping cannot be reached, only its public effects.
template <class E>
concept ReachesLifecycle = requires(E& e, Component& c) {
  e.RegisterComponent(c);
}
|| requires(E& e, Component& c) {
  e.Awaken(c);
}
|| requires(E& e, Component& c) {
  e.EnableComponent(c);
}
|| requires(E& e, Component& c) {
  e.DisableComponent(c);
}
|| requires(E& e, GameObject& o) {
  e.DestroyNow(o);
}
|| requires(E& e, GameObject& o, Scene* s) {
  e.AttachRoot(o, s);
}
|| requires(E& e, GameObject& o) {
  e.DetachRoot(o);
}
|| requires(E& e) {
  e.DefaultScene();
};
static_assert(!ReachesLifecycle<Engine>);

using EngineServices = CoreTest;

TEST_F(EngineServices, UnsetServiceAccessorsThrowNamingTheService) {
  struct Case {
    const char* service;
    std::function<void(Engine&)> access;
  };
  const Case cases[] = {
      {"tween manager", [](Engine& e) { e.tweens(); }},
      {"data folder", [](Engine& e) { e.dataFolder(); }},
      {"rendering service", [](Engine& e) { e.graphics(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.service);
    try {
      c.access(engine);
      ADD_FAILURE() << "no exception";
    } catch (const std::logic_error& e) {
      EXPECT_TRUE(Contains(e.what(), c.service)) << e.what();
    }
  }
}

TEST_F(EngineServices, GraphicsIsReachableWhileItLivesAndUnsetOnceItHasGone) {
  auto graphics = std::make_unique<Graphics>(engine, std::make_unique<NullDevice>());
  EXPECT_EQ(&engine.graphics(), graphics.get());
  graphics.reset();
  EXPECT_FALSE(engine.hasGraphics());
  EXPECT_THROW(engine.graphics(), std::logic_error);
}

TEST_F(EngineServices, SetTweensIsReturnedAndClearingItUnsetsIt) {
  tween::TweenManager tweens;
  engine.SetTweens(&tweens);
  EXPECT_EQ(&engine.tweens(), &tweens);
  engine.SetTweens(nullptr);
  EXPECT_THROW(engine.tweens(), std::logic_error);
}

// A script that asks for a missing service fails alone, with an error line naming both.
TEST_F(EngineServices, ScriptReachingAnUnsetServiceLogsAndTheFrameGoesOn) {
  GameObject& asking = engine.CreateObject("asking");
  Probe& asker = asking.AddComponent<Probe>();
  asker.onHook = [](Probe& self, const std::string& hook) {
    if (hook == "Update") self.engine().tweens();
  };
  Probe& other = engine.CreateObject("other").AddComponent<Probe>();
  Step(2);
  EXPECT_EQ(other.updates, 2);
  std::vector<std::string> errors = ErrorsWith("tween manager");
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_TRUE(Contains(errors[0], "Probe.Update on 'asking'")) << errors[0];
}

// The UTC clock follows the system until a run starts it at a chosen moment; from then on
// only the frames move it, by the wall time each one lasted (even past the frame clamp).
TEST_F(EngineServices, ClockStartedAtAMomentMovesOnlyWithTheFrames) {
  using namespace std::chrono;
  const auto before = system_clock::now();
  EXPECT_GE(engine.clock().Now(), before);
  EXPECT_FALSE(engine.clock().isStarted());

  const UtcClock::TimePoint start{seconds(1'800'000'000)};
  engine.clock().StartAt(start);
  EXPECT_EQ(engine.clock().Now(), start);
  engine.Frame(0.25f, {});
  engine.Frame(2.0f, {});  // a stall longer than the longest frame the game sees
  EXPECT_EQ(duration_cast<milliseconds>(engine.clock().Now() - start).count(), 2250);
  engine.Frame(-1.0f, {});  // a backwards wall clock does not move the date back
  EXPECT_EQ(duration_cast<milliseconds>(engine.clock().Now() - start).count(), 2250);
}

}  // namespace
}  // namespace engine::testing
