/*
 * Feeds focus and pause events through the engine's frames and checks that the broadcaster passes
 * each on with its value, in the order of arrival, from an object that has left its scene for the
 * persistent one.
 */
#include "app/base/MonoEventsBroadcaster.h"

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "tests/app/AppFixture.h"

namespace {

TEST(MonoEventsBroadcaster, RaisesTheBackendsFocusAndPauseAndOutlivesSceneLoads) {
  AppFixture t(MILLINER_SOURCE_DIR "/tests/app/assets");
  t.engine.scenes().LoadScene("Room");
  t.Frames(1, 0.1f);
  engine::Scene* room = t.engine.scenes().GetSceneByName("Room");
  ASSERT_NE(room, nullptr);
  engine::GameObject& holder = t.engine.CreateObject("Broadcaster", room);
  auto& broadcaster = holder.AddComponent<Core::MonoEventsBroadcaster>();
  // The holder was created in Room, so adding the component is what moved it.
  EXPECT_EQ(holder.scene(), &t.engine.scenes().persistentScene()) << "it keeps its object across loads";

  std::vector<std::string> seen;
  broadcaster.ApplicationFocus.Add([&](bool f) { seen.push_back(f ? "focus" : "blur"); });
  broadcaster.ApplicationPause.Add([&](bool p) { seen.push_back(p ? "pause" : "resume"); });
  using Kind = engine::PlatformEvent::Kind;
  // Two events in one frame must both arrive, and in list order.
  t.Frames(1, 0.1f, {MakeEvent(Kind::Focus, false), MakeEvent(Kind::Pause, true)});
  t.Frames(1, 0.1f, {MakeEvent(Kind::Pause, false), MakeEvent(Kind::Focus, true)});
  EXPECT_EQ(seen, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));
}

}  // namespace
