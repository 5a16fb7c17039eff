// The immediate-mode overlay on a bare engine: where its rectangles land on the screen, what
// a frame issues and how long it lasts, and which presses and releases click a button, with
// the mouse and with fingers.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/ImmediateOverlay.h"

namespace engine::ui {
namespace {

// Runs a bare engine with one overlay and lets each test swap in the controls to issue. The onTick
// handler calls whatever `issue` holds, so controls are issued from inside engine.Frame, and the
// events given to that frame decide what they report.
struct Rig {
  Rig() : engine(MILLINER_SOURCE_DIR "/assets"), overlay(engine) {
    Log::SetEchoToStderr(false);
    engine.input().SetScreenSize({540, 960});
    // With a 540 x 960 screen, half scale makes the overlay 1080 x 1920 units, so every expected
    // pixel value below is half its unit value.
    overlay.SetScale(0.5f);
    // The caller issues its controls after the frame's input, as an Update does.
    engine.onTick.Add([this] {
      // Calling an empty std::function throws, and `issue` is empty whenever a test wants a frame
      // without controls.
      if (issue) issue();
    });
  }
  ~Rig() {
    // Runs while the overlay and `issue` still exist, since members are destroyed only after this
    // body.
    engine.Shutdown();
    Log::SetEchoToStderr(true);
  }
  // One frame with `events`; true when the button at (100, 100) of 200 x 100 units was clicked.
  bool Frame(std::vector<PlatformEvent> events = {}) {
    bool clicked = false;
    issue = [&] { clicked = overlay.Button({100, 100}, {200, 100}, "Go"); };
    engine.Frame(1.0f / 60, events);
    // The lambda refers to the local `clicked`, so it must not outlive this call.
    issue = nullptr;
    return clicked;
  }
  static PlatformEvent Pointer(PlatformEvent::Kind kind, glm::vec2 at, int id = 0) {
    PlatformEvent event;
    event.kind = kind;
    event.position = at;
    event.pointerId = id;
    return event;
  }

  // Declared before the overlay, which takes it in its constructor; it is therefore also destroyed
  // after it.
  Engine engine;
  ImmediateOverlay overlay;
  std::function<void()> issue;
};

// The button covers x 50..150 and y 960 - 100 = 860 .. 910 in screen pixels (origin bottom-left).
constexpr glm::vec2 INSIDE{100, 885};
// Same height as INSIDE but 150 pixels right of the button's edge at x 150, so only x tells them
// apart.
constexpr glm::vec2 OUTSIDE{300, 885};

TEST(ImmediateOverlay, RectanglesAreTopDownUnitsScaledToScreenPixels) {
  Rig rig;
  // The lower edge is 100 + 100 = 200 units down, which is 100 pixels, so min.y is 960 - 100 =
  // 860.
  Rect rect = rig.overlay.ToScreen({100, 100}, {200, 100});
  EXPECT_EQ(rect.min, glm::vec2(50, 860));
  EXPECT_EQ(rect.size, glm::vec2(100, 50));
  EXPECT_EQ(ImmediateOverlay::Of(rig.engine), &rig.overlay);
  // The rig's overlay is still alive here, and an engine accepts only one.
  EXPECT_THROW(ImmediateOverlay second(rig.engine), std::logic_error);
}

TEST(ImmediateOverlay, AFrameDrawsWhatItIssuedAndNothingLater) {
  Rig rig;
  rig.issue = [&] {
    rig.overlay.Box({0, 0}, {10, 10}, {1, 0, 0, 1});
    rig.overlay.Label({0, 20}, {300, 60}, "Coins : 12", 50);
  };
  rig.engine.Frame(1.0f / 60, {});
  const auto& items = rig.overlay.Items();
  ASSERT_EQ(items.size(), 3u) << "the box, then the label's shadow and its text";
  EXPECT_EQ(items[0].text, nullptr);
  // Ten units are 5 pixels, so a box at the top edge starts at 960 - 5 = 955.
  EXPECT_EQ(items[0].rect.min, glm::vec2(0, 955));
  ASSERT_NE(items[2].text, nullptr);
  EXPECT_FALSE(items[2].text->quads.empty());
  EXPECT_LE(items[2].text->size.x, 150.0f) << "laid out at the scaled size inside its rectangle";
  rig.issue = nullptr;
  rig.engine.Frame(1.0f / 60, {});
  EXPECT_TRUE(rig.overlay.Items().empty()) << "a frame that issues nothing draws nothing";
}

TEST(ImmediateOverlay, AButtonClicksWhenAPressThatBeganOnItEndsOnIt) {
  using Kind = PlatformEvent::Kind;
  struct Case {
    const char* what;
    std::vector<std::vector<PlatformEvent>> frames;  // events of each frame
    // Index into `frames`, not counting the empty frame run before them: a press in frame 0 and a
    // release in frame 1 give 1.
    int clickedFrame;                                // -1: never
  };
  const std::vector<Case> cases = {
      {"tap", {{Rig::Pointer(Kind::PointerDown, INSIDE)}, {Rig::Pointer(Kind::PointerUp, INSIDE)}, {}}, 1},
      {"down and up in one frame",
       {{Rig::Pointer(Kind::PointerDown, INSIDE), Rig::Pointer(Kind::PointerUp, INSIDE)}},
       0},
      {"held, then released",
       {{Rig::Pointer(Kind::PointerDown, INSIDE)}, {}, {}, {Rig::Pointer(Kind::PointerUp, INSIDE)}},
       3},
      {"slid off before the release",
       {{Rig::Pointer(Kind::PointerDown, INSIDE)},
        {Rig::Pointer(Kind::PointerMove, OUTSIDE)},
        {Rig::Pointer(Kind::PointerUp, OUTSIDE)}},
       -1},
      {"pressed beside it, released on it",
       {{Rig::Pointer(Kind::PointerDown, OUTSIDE)},
        {Rig::Pointer(Kind::PointerMove, INSIDE)},
        {Rig::Pointer(Kind::PointerUp, INSIDE)}},
       -1},
      {"a second finger",
       {{Rig::Pointer(Kind::PointerDown, INSIDE, 1)}, {Rig::Pointer(Kind::PointerUp, INSIDE, 1)}},
       -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new rig for each case keeps a press left over from one from reaching the next.
    Rig rig;
    rig.Frame();
    int clicked = -1;
    for (std::size_t i = 0; i < c.frames.size(); ++i) {
      if (rig.Frame(c.frames[i])) {
        EXPECT_EQ(clicked, -1) << "clicked twice";
        clicked = static_cast<int>(i);
      }
    }
    EXPECT_EQ(clicked, c.clickedFrame);
    // One more frame without events shows that a click is reported once and does not linger.
    EXPECT_FALSE(rig.Frame()) << "nothing afterwards";
  }
}

TEST(ImmediateOverlay, APressedButtonLooksPressedAndReportsThePointer) {
  using Kind = PlatformEvent::Kind;
  Rig rig;
  rig.Frame();
  // Copied by value, because later frames replace the items it is compared with.
  glm::vec4 idle = rig.overlay.Items()[2].color;
  EXPECT_FALSE(rig.overlay.IsPointerOverOverlay());
  rig.Frame({Rig::Pointer(Kind::PointerDown, INSIDE)});
  EXPECT_NE(rig.overlay.Items()[2].color, idle);
  EXPECT_TRUE(rig.overlay.IsPointerOverOverlay());
  rig.Frame({Rig::Pointer(Kind::PointerMove, OUTSIDE)});
  EXPECT_EQ(rig.overlay.Items()[2].color, idle) << "held beside it: not pressed";
  // Ends the first press, so that the next one begins outside the button.
  rig.Frame({Rig::Pointer(Kind::PointerUp, OUTSIDE)});
  rig.Frame({Rig::Pointer(Kind::PointerDown, OUTSIDE)});
  EXPECT_FALSE(rig.overlay.IsPointerOverOverlay());
}

}  // namespace
}  // namespace engine::ui
