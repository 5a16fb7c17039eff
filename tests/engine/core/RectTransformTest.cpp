// UI rectangles under a screen-space canvas: anchors, pivot, offsets and size give world
// positions in screen pixels; the canvas follows the screen size; images read their fields.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTypes.h"
#include "tests/engine/core/CoreFixture.h"

namespace engine::testing {
namespace {

// Builds rectangles by hand or from an authored scene on an 800x600 screen and compares their
// layout with pixel values worked out beforehand. The constructor registers the UI types and fixes
// the screen size, so both are in place before a test body adds a canvas or loads a scene. The
// layout tests hang rectangles under one canvas, set anchors, pivot and offsets, then read back
// position and rectangle. The scene test resizes the screen through a frame event and reads the
// same objects again.
class RectLayout : public CoreTest {
 protected:
  RectLayout() {
    ui::RegisterUiTypes(engine.types());
    engine.input().SetScreenSize({800, 600});
  }

  // The cast is unchecked, so the object must have been created with a RectTransform as its
  // transform. A null parent leaves the object without one, as the canvas needs.
  RectTransform& NewRect(const std::string& name, Transform* parent) {
    GameObject& object = engine.CreateObject(name, nullptr, true);
    if (parent != nullptr) object.transform().SetParent(parent, false);
    return static_cast<RectTransform&>(object.transform());
  }
  RectTransform& NewCanvas() {
    RectTransform& rect = NewRect("Canvas", nullptr);
    rect.gameObject().AddComponent<ui::Canvas>();
    return rect;
  }
};

void ExpectRect(const Rect& actual, glm::vec2 min, glm::vec2 size) {
  EXPECT_NEAR(actual.min.x, min.x, 1e-3f);
  EXPECT_NEAR(actual.min.y, min.y, 1e-3f);
  EXPECT_NEAR(actual.size.x, size.x, 1e-3f);
  EXPECT_NEAR(actual.size.y, size.y, 1e-3f);
}

// The table below fills this by position, so a reordered field silently shifts the numbers. Inputs
// come first, expected results last.
struct LayoutCase {
  const char* what;
  glm::vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  glm::vec2 position;  // world = screen pixels
  glm::vec2 rectMin, rectSize;
};

TEST_F(RectLayout, AnchorsPivotAndOffsetsGiveScreenPixels) {
  RectTransform& canvas = NewCanvas();
  // No anchor or size was set on this rectangle: the Canvas component alone makes it cover the
  // screen.
  ExpectRect(canvas.worldRect(), {0, 0}, {800, 600});
  // Size is the span between the anchors plus sizeDelta: with margins, 800 - 20 = 780 and 600 - 40
  // = 560, and the middle pivot at (400, 300) puts the corner at (10, 20). When the anchors
  // differ, the pivot also picks the reference point between them: pivot (0, 1) starts at (0,
  // 600), the offset gives (5, 595), and the corner lies 600 lower at y = -5.
  const LayoutCase cases[] = {
      {"bottom-left", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {10, 20}, {10, 20}, {100, 50}},
      {"top-right", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}, {790, 590}, {690, 540}, {100, 50}},
      {"centre",
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0, 0},
       {100, 100},
       {400, 300},
       {350, 250},
       {100, 100}},
      {"stretched with margins",
       {0, 0},
       {1, 1},
       {0.5f, 0.5f},
       {0, 0},
       {-20, -40},
       {400, 300},
       {10, 20},
       {780, 560}},
      {"bottom bar", {0, 0}, {1, 0}, {0.5f, 0}, {0, 30}, {0, 60}, {400, 30}, {0, 30}, {800, 60}},
      {"stretched, pivot off-centre", {0, 0}, {1, 1}, {0, 1}, {5, -5}, {0, 0}, {5, 595}, {5, -5}, {800, 600}},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.what);
    // A new rectangle for each case keeps values set by an earlier one from leaking in.
    RectTransform& rect = NewRect(c.what, &canvas);
    rect.SetAnchorMin(c.anchorMin);
    rect.SetAnchorMax(c.anchorMax);
    rect.SetPivot(c.pivot);
    rect.SetAnchoredPosition(c.anchoredPosition);
    rect.SetSizeDelta(c.sizeDelta);
    EXPECT_NEAR(rect.position().x, c.position.x, 1e-3f);
    EXPECT_NEAR(rect.position().y, c.position.y, 1e-3f);
    ExpectRect(rect.worldRect(), c.rectMin, c.rectSize);
  }
}

TEST_F(RectLayout, NestedRectanglesAndWorldPositionsRoundTrip) {
  RectTransform& canvas = NewCanvas();
  RectTransform& panel = NewRect("Panel", &canvas);  // 100x100 at the centre, pivot in the middle
  RectTransform& child = NewRect("Child", &panel);
  child.SetAnchorMin({1, 0});
  child.SetAnchorMax({1, 0});
  child.SetPivot({1, 0});
  child.SetSizeDelta({20, 10});
  child.SetAnchoredPosition({-5, 5});
  // The anchor is the panel's bottom-right corner (450, 250). The offset moves the pivot to (445,
  // 255), and as the pivot is the child's own right edge, its left edge is at 445 - 20 = 425.
  ExpectRect(child.worldRect(), {425, 255}, {20, 10});

  panel.SetLocalScale(glm::vec3(2.0f));  // scale applies around the panel's pivot
  // Distances from (400, 300) double: 25 to the right becomes 50, and 45 below becomes 90.
  ExpectRect(child.worldRect(), {450, 210}, {40, 20});
  // Scale goes back to one first, since the offsets expected below are in unscaled pixels.
  panel.SetLocalScale(glm::vec3(1.0f));

  child.SetPosition({100.0f, 200.0f, 0.0f});
  EXPECT_NEAR(child.position().x, 100.0f, 1e-3f);
  EXPECT_NEAR(child.position().y, 200.0f, 1e-3f);
  EXPECT_NEAR(child.anchoredPosition().x, 100.0f - 450.0f,
              1e-3f);  // from the bottom-right anchor at (450, 250)
  EXPECT_NEAR(child.anchoredPosition().y, 200.0f - 250.0f, 1e-3f);

  RectTransform& bar = NewRect("Bar", &canvas);
  bar.SetAnchorMin({0, 0});
  bar.SetAnchorMax({1, 0});
  // SetSize works back from the anchors' span, so they are set first: 780 - 800 = -20 across, and
  // 40 - 0 = 40 up, where the anchors coincide.
  bar.SetSize({780, 40});
  EXPECT_EQ(bar.sizeDelta(), glm::vec2(-20, 40));
  // rect() is measured from the pivot, here the middle, hence half the size on the negative side.
  ExpectRect(bar.rect(), {-390, -20}, {780, 40});
}

TEST_F(RectLayout, AuthoredCanvasFollowsTheScreenSize) {
  engine.scenes().LoadScene("Ui");
  Step();
  ASSERT_TRUE(log.Errors().empty()) << log.Errors().front();
  Scene& scene = *engine.scenes().GetSceneByName("Ui");
  ui::Canvas* canvas = scene.FindFirst<ui::Canvas>();
  // Asserted rather than expected, because the pointer is dereferenced next.
  ASSERT_NE(canvas, nullptr);
  EXPECT_EQ(canvas->sortingOrder(), 2);
  Transform& root = canvas->transform();
  auto& corner = static_cast<RectTransform&>(*root.Find("Corner"));
  auto& bar = static_cast<RectTransform&>(*root.Find("Bar"));
  auto& dot = static_cast<RectTransform&>(*root.Find("Bar/Dot"));
  EXPECT_EQ(glm::vec2(corner.position()), glm::vec2(790, 590));
  ExpectRect(bar.worldRect(), {0, 30}, {800, 60});
  ExpectRect(dot.worldRect(), {5, 35}, {10, 10});

  PlatformEvent resize;
  resize.kind = PlatformEvent::Kind::Resize;
  resize.size = {1000, 500};
  engine.Frame(1.0f / 60, {resize});
  // These are the references taken before the resize, so the layout must follow the new size
  // without the scene being reloaded. The corner keeps its 10 pixel margin: 1000 - 10 and 500 -
  // 10.
  EXPECT_EQ(glm::vec2(corner.position()), glm::vec2(990, 490));
  ExpectRect(bar.worldRect(), {0, 30}, {1000, 60});
  // The bar grew only to the right, so its lower-left corner, and the dot with it, stays put.
  ExpectRect(dot.worldRect(), {5, 35}, {10, 10});

  auto* image = bar.gameObject().GetComponent<ui::Image>();
  ASSERT_NE(image, nullptr);
  EXPECT_FLOAT_EQ(image->color().r, 1.0f);
  EXPECT_FLOAT_EQ(image->alpha(), 128.0f / 255.0f);
  EXPECT_FLOAT_EQ(image->fillAmount(), 0.25f);
  EXPECT_EQ(image->type(), ui::ImageType::Filled);
  EXPECT_EQ(image->fillMethod(), ui::FillMethod::Horizontal);
  EXPECT_FALSE(image->raycastTarget());
  EXPECT_EQ(image->spriteName(), "bar_fill");
}

TEST_F(RectLayout, ImageFillAmountStaysWithinZeroAndOne) {
  auto& image = engine.CreateObject("Image", nullptr, true).AddComponent<ui::Image>();
  const std::pair<float, float> cases[] = {
      {-0.5f, 0.0f}, {0.0f, 0.0f}, {0.3f, 0.3f}, {1.0f, 1.0f}, {2.0f, 1.0f}};
  for (auto [given, kept] : cases) {
    // Values outside the range are clamped to the nearer end rather than rejected: -0.5 becomes 0
    // and 2 becomes 1.
    image.SetFillAmount(given);
    EXPECT_FLOAT_EQ(image.fillAmount(), kept) << given;
  }
}

}  // namespace
}  // namespace engine::testing
