// SDL events as the engine sees them: pointer ids and pixel positions with the origin at
// the bottom-left, SDL's synthetic mouse and touch copies dropped, keys, focus and pause.
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/Input.h"
#include "platform/sdl/SdlEventTranslator.h"

namespace platform {
namespace {

using Kind = engine::PlatformEvent::Kind;

// SDL_Event is a union whose motion and button members are laid out differently, so the fields
// must be set through the member that belongs to the type. For a motion event the button argument
// is ignored.
SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x;
    e.motion.y = y;
    e.motion.which = which;
  } else {
    e.button.x = x;
    e.button.y = y;
    e.button.button = button;
    e.button.which = which;
  }
  return e;
}

// SDL gives finger positions as fractions of the window from its top-left corner, not in window
// units as for the mouse. The default touch id only has to differ from SDL_MOUSE_TOUCHID, which
// marks touches that SDL makes out of mouse events.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID touch = 7) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = touch;
  e.tfinger.fingerId = finger;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

SDL_Event WindowEvent(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  return e;
}

SDL_Event Plain(Uint32 type) {
  SDL_Event e{};
  e.type = type;
  return e;
}

SDL_Event KeyEvent(Uint32 type, SDL_Keycode key, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = key;
  e.key.repeat = repeat;
  return e;
}

class SdlEventTranslatorTest : public ::testing::Test {
 protected:
  // The first size is the window's in window units, the second the drawable's in pixels. They are
  // equal here, so one unit is one pixel until a test sets other sizes.
  SdlEventTranslatorTest() { translator.SetSizes({540, 960}, {540, 960}); }
  // The events go through the fixture's one translator, which remembers held pointers, finger ids
  // and the pause state. What a batch gives therefore depends on the batches sent before it in the
  // same test, and one SDL event may give no platform event or several.
  std::vector<engine::PlatformEvent> Send(std::initializer_list<SDL_Event> events) {
    std::vector<engine::PlatformEvent> out;
    for (const SDL_Event& e : events) translator.Translate(e, out);
    return out;
  }
  SdlEventTranslator translator;
};

void ExpectPointer(const engine::PlatformEvent& e, Kind kind, int id, glm::vec2 at) {
  EXPECT_EQ(e.kind, kind);
  EXPECT_EQ(e.pointerId, id);
  EXPECT_FLOAT_EQ(e.position.x, at.x);
  EXPECT_FLOAT_EQ(e.position.y, at.y);
}

TEST_F(SdlEventTranslatorTest, LeftMouseButtonIsPointerZeroInPixelsFromTheBottomLeft) {
  auto out = Send(
      {Mouse(SDL_MOUSEBUTTONDOWN, 10, 20), Mouse(SDL_MOUSEMOTION, 539, 959), Mouse(SDL_MOUSEBUTTONUP, 0, 0)});
  ASSERT_EQ(out.size(), 3u);
  // The half pixel is added before y is turned over: 20 becomes 20.5, and 960 - 20.5 = 939.5. The
  // last row, 959, ends up at 0.5.
  ExpectPointer(out[0], Kind::PointerDown, 0, {10.5f, 939.5f});  // pixel centres
  ExpectPointer(out[1], Kind::PointerMove, 0, {539.5f, 0.5f});
  ExpectPointer(out[2], Kind::PointerUp, 0, {0.5f, 959.5f});

  // A display that doubles: window units become two pixels each.
  translator.SetSizes({270, 480}, {540, 960});
  out = Send({Mouse(SDL_MOUSEBUTTONDOWN, 10, 20)});
  ASSERT_EQ(out.size(), 1u);
  // The half is added in window units and then scaled: (10 + 0.5) * 2 = 21 across, and 960 - (20 +
  // 0.5) * 2 = 919 up.
  ExpectPointer(out[0], Kind::PointerDown, 0, {21.0f, 919.0f});
}

TEST_F(SdlEventTranslatorTest, OtherButtonsTouchCopiesAndUnmatchedUpsAreDropped) {
  // The right button's press is dropped, so the left button's release after it has no press to end
  // and is dropped too.
  auto out = Send({Mouse(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_RIGHT), Mouse(SDL_MOUSEBUTTONUP, 5, 5),
                   Mouse(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
                   Mouse(SDL_MOUSEMOTION, 5, 5, 0, SDL_TOUCH_MOUSEID),
                   Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID)});
  EXPECT_TRUE(out.empty());
  out = Send({Mouse(SDL_MOUSEBUTTONDOWN, 5, 5), Mouse(SDL_MOUSEBUTTONDOWN, 6, 6)});
  EXPECT_EQ(out.size(), 1u);  // a second down without an up is not a new press
}

TEST_F(SdlEventTranslatorTest, FingersArePointersFromOneAndReuseFreedIds) {
  auto out = Send({Finger(SDL_FINGERDOWN, 100, 0.25f, 0.25f), Finger(SDL_FINGERDOWN, 200, 1.0f, 0.0f),
                   Finger(SDL_FINGERMOTION, 100, 0.5f, 0.75f), Finger(SDL_FINGERUP, 100, 0.5f, 1.0f),
                   Finger(SDL_FINGERDOWN, 300, 0.0f, 0.5f), Finger(SDL_FINGERMOTION, 999, 0.1f, 0.1f),
                   Finger(SDL_FINGERUP, 200, 1.0f, 0.0f)});
  ASSERT_EQ(out.size(), 6u);  // the unknown finger 999 moves nothing
  // Fractions are scaled straight to pixels with no half added: 0.25 * 540 = 135, and (1 - 0.25) *
  // 960 = 720. Ids start at one because zero belongs to the mouse.
  ExpectPointer(out[0], Kind::PointerDown, 1, {135.0f, 720.0f});
  ExpectPointer(out[1], Kind::PointerDown, 2, {540.0f, 960.0f});
  ExpectPointer(out[2], Kind::PointerMove, 1, {270.0f, 240.0f});
  ExpectPointer(out[3], Kind::PointerUp, 1, {270.0f, 0.0f});
  // Finger 100 gave up id 1 when it was lifted, so finger 300 takes it while finger 200 still
  // holds id 2.
  ExpectPointer(out[4], Kind::PointerDown, 1, {0.0f, 480.0f});  // the freed id
  ExpectPointer(out[5], Kind::PointerUp, 2, {540.0f, 960.0f});
}

TEST_F(SdlEventTranslatorTest, LosingFocusEndsHeldPointersFirst) {
  auto out = Send({Mouse(SDL_MOUSEBUTTONDOWN, 10, 20), Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f),
                   WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), Mouse(SDL_MOUSEBUTTONUP, 10, 20),
                   WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)});
  ASSERT_EQ(out.size(), 6u);
  // One focus-lost event gives three outputs: an up for the mouse, an up for the finger, then the
  // focus change. The window event has no position, so each up uses the pointer's last known one.
  // Without these ups the engine would go on seeing both pointers as held.
  ExpectPointer(out[2], Kind::PointerUp, 0, {10.5f, 939.5f});
  ExpectPointer(out[3], Kind::PointerUp, 1, {270.0f, 480.0f});
  EXPECT_EQ(out[4].kind, Kind::Focus);
  EXPECT_FALSE(out[4].flag);
  EXPECT_EQ(out[5].kind, Kind::Focus);  // the late mouse up was dropped
  EXPECT_TRUE(out[5].flag);
}

TEST_F(SdlEventTranslatorTest, PauseWhileMinimisedOrInTheBackground) {
  struct Step {
    SDL_Event event;
    int pause;  // -1 no event, else the Pause flag
  };
  // Being minimised and being in the background are two separate reasons to pause, and an event
  // comes out only when the combined state changes. After the first two steps both hold, so
  // restoring the window leaves one, and only the return to the foreground gives the Pause event
  // with a false flag. The steps share one translator, so their order matters.
  const Step steps[] = {
      {WindowEvent(SDL_WINDOWEVENT_MINIMIZED), 1},
      {Plain(SDL_APP_WILLENTERBACKGROUND), -1},     // already paused
      {WindowEvent(SDL_WINDOWEVENT_RESTORED), -1},  // still in the background
      {Plain(SDL_APP_DIDENTERFOREGROUND), 0},
      {WindowEvent(SDL_WINDOWEVENT_RESTORED), -1},  // was not paused
      {Plain(SDL_APP_WILLENTERBACKGROUND), 1},
      {Plain(SDL_APP_DIDENTERFOREGROUND), 0},
  };
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    std::vector<engine::PlatformEvent> out;
    translator.Translate(steps[i].event, out);
    if (steps[i].pause < 0) {
      EXPECT_TRUE(out.empty()) << "step " << i;
    } else {
      ASSERT_EQ(out.size(), 1u) << "step " << i;
      EXPECT_EQ(out[0].kind, Kind::Pause);
      EXPECT_EQ(out[0].flag, steps[i].pause == 1) << "step " << i;
    }
  }
}

TEST_F(SdlEventTranslatorTest, KeysResizeAndQuit) {
  struct Case {
    SDL_Keycode sdl;
    int key;
  };
  const Case cases[] = {{SDLK_a, engine::KeyA},
                        {SDLK_z, engine::KeyZ},
                        {SDLK_0, '0'},
                        {SDLK_9, '9'},
                        {SDLK_SPACE, engine::KeySpace},
                        {SDLK_ESCAPE, engine::KeyEscape},
                        {SDLK_RETURN, engine::KeyReturn},
                        {SDLK_F1, engine::KeyF1},
                        {SDLK_F12, engine::KeyF12},
                        {SDLK_LSHIFT, engine::KeyNone}};
  // Each key is pressed, repeated and released, so a mapped key gives two events. A key without an
  // engine code gives none, not even a KeyDown carrying KeyNone.
  for (const Case& c : cases) {
    auto out =
        Send({KeyEvent(SDL_KEYDOWN, c.sdl), KeyEvent(SDL_KEYDOWN, c.sdl, 1), KeyEvent(SDL_KEYUP, c.sdl)});
    if (c.key == engine::KeyNone) {
      EXPECT_TRUE(out.empty()) << c.sdl;
      continue;
    }
    ASSERT_EQ(out.size(), 2u) << c.sdl;  // the repeat is no new press
    EXPECT_EQ(out[0].kind, Kind::KeyDown);
    EXPECT_EQ(out[0].key, c.key);
    EXPECT_EQ(out[1].kind, Kind::KeyUp);
    EXPECT_EQ(out[1].key, c.key);
  }

  translator.SetSizes({300, 400}, {600, 800});
  // The window event is built without a size, so the 600x800 expected below can only come from
  // SetSizes, and it is the drawable size in pixels rather than the window's 300x400.
  auto out = Send({WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED), Plain(SDL_QUIT)});
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0].kind, Kind::Resize);
  EXPECT_EQ(out[0].size, glm::ivec2(600, 800));
  EXPECT_EQ(out[1].kind, Kind::Quit);
}

}  // namespace
}  // namespace platform
