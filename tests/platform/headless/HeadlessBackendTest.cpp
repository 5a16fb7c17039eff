// The windowless backend: the screen size is announced once, scripted events come out in
// the order they were pushed and only once, and SIGINT/SIGTERM turn into a quit event
// while the backend lives (and go back to their default action when it is gone).
#include <gtest/gtest.h>

#include <csignal>
#include <vector>

#include "engine/core/Engine.h"
#include "platform/headless/HeadlessBackend.h"

namespace platform {
namespace {

using engine::PlatformEvent;
using Kind = PlatformEvent::Kind;

PlatformEvent Flag(Kind kind, bool flag) {
  PlatformEvent e;
  e.kind = kind;
  e.flag = flag;
  return e;
}

PlatformEvent Pointer(Kind kind, int id, glm::vec2 position) {
  PlatformEvent e;
  e.kind = kind;
  e.pointerId = id;
  e.position = position;
  return e;
}

// Starts from an empty vector on each call, so the result holds just what this one PollEvents call
// added, and a second Poll can show that nothing is delivered twice.
std::vector<PlatformEvent> Poll(HeadlessBackend& backend) {
  std::vector<PlatformEvent> events;
  backend.PollEvents(events);
  return events;
}

void (*CurrentHandler(int signal))(int) {
  struct sigaction current {};
  // A null new action makes sigaction report the current handler without changing it, so looking
  // leaves the signal as it was.
  sigaction(signal, nullptr, &current);
  return current.sa_handler;
}

TEST(HeadlessBackend, AnnouncesItsScreenSizeOnceBeforeAnyScriptedEvent) {
  HeadlessBackend backend(glm::ivec2(320, 568));
  EXPECT_EQ(backend.ScreenSize(), glm::ivec2(320, 568));
  EXPECT_STREQ(backend.Name(), "headless");
  backend.Push(Flag(Kind::Focus, true));

  std::vector<PlatformEvent> first = Poll(backend);
  ASSERT_EQ(first.size(), 2u);
  EXPECT_EQ(first[0].kind, Kind::Resize);
  EXPECT_EQ(first[0].size, glm::ivec2(320, 568));
  EXPECT_EQ(first[1].kind, Kind::Focus);

  EXPECT_TRUE(Poll(backend).empty());
}

TEST(HeadlessBackend, ScriptedEventsArriveInOrderOnlyOnce) {
  HeadlessBackend backend(glm::ivec2(100, 200));
  Poll(backend);  // the size announcement

  const std::vector<PlatformEvent> script = {
      Pointer(Kind::PointerDown, 0, {10, 20}), Flag(Kind::Focus, false), Flag(Kind::Pause, true),
      Pointer(Kind::PointerMove, 0, {15, 25}), Flag(Kind::Pause, false), Flag(Kind::Focus, true),
      Pointer(Kind::PointerUp, 0, {15, 25})};
  for (const PlatformEvent& e : script) backend.Push(e);

  std::vector<PlatformEvent> got = Poll(backend);
  ASSERT_EQ(got.size(), script.size());
  for (std::size_t i = 0; i < script.size(); ++i) {
    EXPECT_EQ(got[i].kind, script[i].kind) << "event " << i;
    EXPECT_EQ(got[i].flag, script[i].flag) << "event " << i;
    EXPECT_EQ(got[i].position, script[i].position) << "event " << i;
  }
  EXPECT_TRUE(Poll(backend).empty());

  backend.Push(Flag(Kind::Focus, false));
  got = Poll(backend);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].kind, Kind::Focus);
  EXPECT_FALSE(got[0].flag);
}

TEST(HeadlessBackend, StopSignalsBecomeOneQuitAfterTheScriptedEvents) {
  for (int signal : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(signal);
    {
      // The inner block ends the backend's life before the handler is checked below. The second
      // signal then starts with a fresh backend, which also shows that one can be set up after
      // another is gone.
      HeadlessBackend backend(glm::ivec2(10, 10));
      Poll(backend);
      backend.Push(Flag(Kind::Focus, false));
      // std::raise returns after the handler has run, so the next poll cannot come too early to
      // see the signal. Without a handler in place, the default action would end the test program
      // here.
      std::raise(signal);
      std::raise(signal);  // two signals before a poll still end the run once
      std::vector<PlatformEvent> got = Poll(backend);
      ASSERT_EQ(got.size(), 2u);
      EXPECT_EQ(got[0].kind, Kind::Focus);
      EXPECT_EQ(got[1].kind, Kind::Quit);
      EXPECT_TRUE(Poll(backend).empty());
    }
    EXPECT_EQ(CurrentHandler(signal), SIG_DFL);
  }
}

TEST(HeadlessBackend, ScriptedFocusAndSizeReachTheEngine) {
  HeadlessBackend backend(glm::ivec2(540, 960));
  engine::Engine game(MILLINER_SOURCE_DIR "/assets");
  std::vector<bool> focus;
  game.onApplicationFocus.Add([&focus](bool hasFocus) { focus.push_back(hasFocus); });

  backend.Push(Flag(Kind::Focus, false));
  backend.Push(Flag(Kind::Focus, true));
  // This first poll carries three events, Resize, Focus false and Focus true, and a single frame
  // handles them all. Both focus changes reach the callback in order, rather than being merged
  // into the last state.
  game.Frame(1.0f / 60.0f, Poll(backend));
  EXPECT_EQ(game.input().screenSize(), glm::ivec2(540, 960));
  EXPECT_EQ(focus, (std::vector<bool>{false, true}));

  // Nothing was pushed since the last poll, so this frame gets no events, and the count staying at
  // two shows that focus is reported on events and not once a frame.
  game.Frame(1.0f / 60.0f, Poll(backend));
  EXPECT_EQ(focus.size(), 2u);
  game.Shutdown();
}

}  // namespace
}  // namespace platform
