// The GL device's UI pass on llvmpipe: images on their rectangles with sprite, colour and
// tint, fills, drawing order between siblings and canvases, masks, inactive objects, text,
// canvases scaled from a reference resolution, and batching by texture.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/AuthoredData.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "tests/engine/render/GlFixture.h"

namespace engine::testing {
namespace {

const Rgba BLACK{0, 0, 0, 255};
const Rgba RED{255, 0, 0, 255};
const Rgba GREEN{0, 255, 0, 255};
const Rgba BLUE{0, 0, 255, 255};

template <class T>
void Author(T& object, const Json& fields) {
  ReadContext context("test", nullptr);
  ReadFields(fields, object, context);
}

class GlUi : public GlTest {
 protected:
  RectTransform& NewCanvas(const std::string& name, int sortingOrder = 0) {
    GameObject& object = engine->CreateObject(name, nullptr, true);
    object.AddComponent<ui::Canvas>().SetSortingOrder(sortingOrder);
    return static_cast<RectTransform&>(object.transform());
  }
  // A rectangle at `min` of `size` in its parent's units, from the parent's bottom-left.
  RectTransform& NewRect(const std::string& name, Transform& parent, glm::vec2 min, glm::vec2 size) {
    GameObject& object = engine->CreateObject(name, nullptr, true);
    auto& rect = static_cast<RectTransform&>(object.transform());
    rect.SetParent(&parent, false);
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({0, 0});
    rect.SetPivot({0, 0});
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(min);
    return rect;
  }
  ui::Image& NewImage(const std::string& name, Transform& parent, glm::vec2 min, glm::vec2 size,
                      glm::vec4 color) {
    auto& image = NewRect(name, parent, min, size).gameObject().AddComponent<ui::Image>();
    image.SetColor(color);
    return image;
  }

  // Draws a frame and keeps its pixels for Px.
  void Draw(const std::string& screenshot) {
    Step();
    pixels_ = Read(nullptr, &size_);
    Screenshot(screenshot);
  }
  Rgba Px(int x, int y) const {
    if (x < 0 || y < 0 || x >= size_.x || y >= size_.y) return {-1, -1, -1, -1};
    std::size_t i =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(size_.x) + static_cast<std::size_t>(x)) * 4;
    return {pixels_[i], pixels_[i + 1], pixels_[i + 2], pixels_[i + 3]};
  }
  // Bounds (min inclusive, max exclusive) of the pixels that are not black; empty if none.
  std::pair<glm::ivec2, glm::ivec2> LitBounds() const {
    glm::ivec2 lo{size_}, hi{0};
    for (int y = 0; y < size_.y; ++y)
      for (int x = 0; x < size_.x; ++x) {
        Rgba c = Px(x, y);
        if (c.r + c.g + c.b == 0) continue;
        lo = glm::min(lo, glm::ivec2(x, y));
        hi = glm::max(hi, glm::ivec2(x + 1, y + 1));
      }
    return {lo, hi};
  }

  std::vector<std::uint8_t> pixels_;
  glm::ivec2 size_{0};
};

std::shared_ptr<Sprite> SpriteOf(std::shared_ptr<Texture> texture, glm::vec2 rectMin, glm::vec2 rectSize) {
  auto sprite = std::make_shared<Sprite>("sprite");
  sprite->texture = std::move(texture);
  sprite->rectMin = rectMin;
  sprite->rectSize = rectSize;
  return sprite;
}

// 2x2 texels, bottom row first: red, green / blue, half-transparent white.
std::shared_ptr<Texture> Checker() {
  auto t = std::make_shared<Texture>(2, 2, "checker");
  const std::uint8_t texels[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128};
  std::copy(std::begin(texels), std::end(texels), t->pixels().begin());
  t->filterMode = FilterMode::Point;
  t->MarkChanged();
  return t;
}

TEST_F(GlUi, ImageCoversItsRectangleInItsColourAndBlendsByAlpha) {
  RectTransform& canvas = NewCanvas("Canvas");
  NewImage("Red", canvas, {20, 30}, {40, 20}, {1, 0, 0, 1});
  NewImage("HalfWhite", canvas, {50, 30}, {40, 20}, {1, 1, 1, 0.5f});
  Draw("ui_image");
  EXPECT_EQ(Px(20, 30), RED);
  EXPECT_EQ(Px(49, 49), RED);
  for (glm::ivec2 p : {glm::ivec2(19, 35), glm::ivec2(30, 29), glm::ivec2(30, 50), glm::ivec2(90, 35)})
    EXPECT_EQ(Px(p.x, p.y), BLACK) << p.x << "," << p.y;
  // Straight alpha: half white over red and over black.
  EXPECT_TRUE(Near(Px(55, 40), Rgba{255, 128, 128, 255}, 2)) << Px(55, 40);
  EXPECT_TRUE(Near(Px(80, 40), Rgba{128, 128, 128, 255}, 2)) << Px(80, 40);
}

TEST_F(GlUi, SpriteTexelsAppearTimesColourAndTint) {
  RectTransform& canvas = NewCanvas("Canvas");
  std::shared_ptr<Texture> checker = Checker();
  ui::Image& whole = NewImage("Whole", canvas, {10, 10}, {40, 40}, {1, 1, 1, 1});
  whole.SetSprite(SpriteOf(checker, {0, 0}, {2, 2}));
  // The sprite's rectangle picks one texel (blue, top-left).
  ui::Image& part = NewImage("Part", canvas, {60, 10}, {20, 20}, {1, 1, 1, 1});
  part.SetSprite(SpriteOf(checker, {0, 1}, {1, 1}));
  ui::Image& tinted = NewImage("Tinted", canvas, {90, 10}, {20, 20}, {1, 0.5f, 1, 1});
  tinted.SetSprite(SpriteOf(checker, {0, 0}, {1, 1}));
  tinted.SetTint({0.5f, 1, 1, 1});
  Draw("ui_sprite");
  EXPECT_EQ(Px(15, 15), RED);
  EXPECT_EQ(Px(45, 15), GREEN);
  EXPECT_EQ(Px(15, 45), BLUE);
  EXPECT_TRUE(Near(Px(45, 45), Rgba{128, 128, 128, 255}, 2)) << "half-transparent white over black";
  EXPECT_EQ(Px(65, 15), BLUE);
  EXPECT_EQ(Px(75, 25), BLUE);
  EXPECT_TRUE(Near(Px(100, 20), Rgba{128, 0, 0, 255}, 2)) << Px(100, 20);
}

TEST_F(GlUi, FilledImagesDrawOnlyTheirFilledPart) {
  struct Case {
    const char* name;
    int method;
    float amount;
    std::vector<glm::vec2> lit, dark;  // offsets from the centre of an 80x80 image
  };
  const Case cases[] = {
      {"horizontal", 0, 0.25f, {{-39, -39}, {-21, 39}}, {{-19, 0}, {30, 30}}},
      {"vertical", 1, 0.5f, {{-39, -39}, {39, -1}}, {{0, 1}, {-30, 30}}},
      {"radial_quarter", 4, 0.25f, {{1, 30}, {30, 1}, {30, 30}}, {{30, -2}, {-30, -30}, {-2, 30}}},
      {"radial_five_eighths",
       4,
       0.625f,
       {{30, 30}, {30, -30}, {-10, -35}, {-30, -35}},
       {{-35, -20}, {-30, 30}}},
      {"radial_empty", 4, 0.0f, {}, {{30, 30}, {-30, -30}}},
  };
  RectTransform& canvas = NewCanvas("Canvas");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ui::Image& image = NewImage(c.name, canvas, {40, 20}, {80, 80}, {0, 1, 0, 1});
    Author(image, {{"imageType", 3}, {"fillMethod", c.method}});
    image.SetFillAmount(c.amount);
    Draw(std::string("ui_fill_") + c.name);
    for (glm::vec2 p : c.lit) EXPECT_EQ(Px(80 + int(p.x), 60 + int(p.y)), GREEN) << p.x << "," << p.y;
    for (glm::vec2 p : c.dark) EXPECT_EQ(Px(80 + int(p.x), 60 + int(p.y)), BLACK) << p.x << "," << p.y;
    image.gameObject().SetActive(false);
  }
}

TEST_F(GlUi, LaterSiblingsAndHigherCanvasesDrawInFront) {
  RectTransform& back = NewCanvas("Back", 0);
  ui::Image& first = NewImage("First", back, {10, 10}, {40, 40}, {1, 0, 0, 1});
  NewImage("Second", back, {30, 10}, {40, 40}, {0, 1, 0, 1});
  // Enabled first but sorted higher: in front of "Back" and of "Tie".
  RectTransform& front = NewCanvas("Front", 5);
  NewImage("Blue", front, {100, 10}, {40, 40}, {0, 0, 1, 1});
  RectTransform& tie = NewCanvas("Tie", 0);
  NewImage("TieRed", tie, {90, 10}, {20, 20}, {1, 0, 0, 1});
  NewImage("TieGreen", tie, {120, 60}, {20, 20}, {0, 1, 0, 1});
  Draw("ui_order");
  EXPECT_EQ(Px(40, 20), GREEN);
  EXPECT_EQ(Px(105, 20), BLUE);
  EXPECT_EQ(Px(95, 20), RED) << "outside the front canvas's image";
  // A canvas enabled later with the same order draws over an earlier one.
  RectTransform& late = NewCanvas("Late", 0);
  NewImage("LateBlue", late, {125, 65}, {10, 10}, {0, 0, 1, 1});
  first.transform().SetAsLastSibling();
  Draw("ui_order_changed");
  EXPECT_EQ(Px(40, 20), RED) << "moved to the last sibling";
  EXPECT_EQ(Px(130, 70), BLUE);
  EXPECT_EQ(Px(122, 62), GREEN);
}

TEST_F(GlUi, RectMasksClipDescendantsAndNestedMasksIntersect) {
  RectTransform& canvas = NewCanvas("Canvas");
  RectTransform& outer = NewRect("Outer", canvas, {20, 20}, {60, 60});
  outer.gameObject().AddComponent<ui::RectMask>();
  NewImage("Overflow", outer, {-10, -10}, {100, 30}, {1, 0, 0, 1});
  RectTransform& inner = NewRect("Inner", outer, {40, 30}, {40, 40});
  inner.gameObject().AddComponent<ui::RectMask>();
  NewImage("Deep", inner, {-40, 0}, {100, 100}, {0, 1, 0, 1});
  NewImage("Unmasked", canvas, {100, 10}, {30, 30}, {0, 0, 1, 1});
  Draw("ui_mask");
  EXPECT_EQ(Px(20, 20), RED);
  EXPECT_EQ(Px(79, 30), RED);
  EXPECT_EQ(Px(19, 25), BLACK);
  EXPECT_EQ(Px(30, 19), BLACK);
  EXPECT_EQ(Px(80, 25), BLACK);
  // The inner mask spans x 60..100, y 50..90; the outer one ends at 80: their overlap.
  EXPECT_EQ(Px(60, 50), GREEN);
  EXPECT_EQ(Px(79, 79), GREEN);
  EXPECT_EQ(Px(59, 60), BLACK);
  EXPECT_EQ(Px(85, 60), BLACK);
  EXPECT_EQ(Px(70, 85), BLACK);
  EXPECT_EQ(Px(110, 20), BLUE);
  // A disabled mask clips nothing.
  outer.gameObject().GetComponent<ui::RectMask>()->SetEnabled(false);
  Draw("ui_mask_disabled");
  EXPECT_EQ(Px(15, 15), RED);
  EXPECT_EQ(Px(85, 60), GREEN);
  EXPECT_EQ(Px(59, 60), BLACK) << "the inner mask still clips";
}

TEST_F(GlUi, InactiveObjectsDisabledImagesAndDisabledCanvasesAreNotDrawn) {
  RectTransform& canvas = NewCanvas("Canvas");
  ui::Image& parent = NewImage("Parent", canvas, {10, 10}, {60, 60}, {1, 0, 0, 1});
  NewImage("Child", parent.transform(), {10, 10}, {20, 20}, {0, 1, 0, 1});
  ui::Image& hidden = NewImage("Hidden", canvas, {100, 10}, {20, 20}, {0, 0, 1, 1});
  hidden.gameObject().SetActive(false);
  Draw("ui_active_before");
  EXPECT_EQ(Px(15, 15), RED);
  EXPECT_EQ(Px(25, 25), GREEN);
  EXPECT_EQ(Px(105, 15), BLACK);

  parent.SetEnabled(false);
  Draw("ui_active_disabled_image");
  EXPECT_EQ(Px(15, 15), BLACK);
  EXPECT_EQ(Px(25, 25), GREEN) << "only the component is off, not its children";

  parent.gameObject().SetActive(false);
  Draw("ui_active_inactive_parent");
  EXPECT_EQ(Px(25, 25), BLACK);

  parent.gameObject().SetActive(true);
  canvas.gameObject().GetComponent<ui::Canvas>()->SetEnabled(false);
  Draw("ui_active_disabled_canvas");
  EXPECT_EQ(Px(25, 25), BLACK);
}

TEST_F(GlUi, TextDrawsGlyphCoverageInsideItsRectangleInItsColour) {
  RectTransform& canvas = NewCanvas("Canvas");
  RectTransform& rect = NewRect("Label", canvas, {10, 30}, {140, 60});
  ui::Text& text = rect.gameObject().AddComponent<ui::Text>();
  text.SetText("HHH");
  text.SetFontSize(40);
  text.SetColor({0, 1, 0, 1});
  text.SetAlignment(TextAnchor::MiddleCenter);
  Draw("ui_text");
  auto [lo, hi] = LitBounds();
  ASSERT_LT(lo.x, hi.x) << "no glyph drawn";
  EXPECT_GE(lo.x, 10);
  EXPECT_GE(lo.y, 30);
  EXPECT_LE(hi.x, 150);
  EXPECT_LE(hi.y, 90);
  EXPECT_GT(hi.y - lo.y, 20) << "an H of a 40 pixel font is about 29 pixels tall";
  int full = 0;
  for (int y = lo.y; y < hi.y; ++y)
    for (int x = lo.x; x < hi.x; ++x) {
      Rgba c = Px(x, y);
      EXPECT_EQ(c.r + c.b, 0) << "only the text's colour at " << x << "," << y;
      if (c.g == 255) ++full;
    }
  EXPECT_GT(full, 100) << "glyph stems are fully covered";
}

TEST_F(GlUi, CanvasScaledFromReferenceResolutionDrawsImagesAndTextAtItsScale) {
  engine->input().SetScreenSize({540, 960});
  RectTransform& canvas = NewCanvas("Canvas");
  Author(*canvas.gameObject().GetComponent<ui::Canvas>(), {{"referenceResolution", {1080, 1920}}});
  NewImage("Panel", canvas, {100, 200}, {400, 300}, {1, 0, 0, 1});
  RectTransform& label = NewRect("Label", canvas, {100, 1000}, {800, 200});
  ui::Text& text = label.gameObject().AddComponent<ui::Text>();
  text.SetText("H");
  text.SetFontSize(160);
  text.SetColor({0, 1, 0, 1});
  text.SetAlignment(TextAnchor::LowerLeft);
  Draw("ui_scaled");
  ASSERT_EQ(size_, glm::ivec2(540, 960));
  EXPECT_EQ(Px(50, 100), RED);
  EXPECT_EQ(Px(249, 249), RED);
  EXPECT_EQ(Px(250, 200), BLACK);
  EXPECT_EQ(Px(100, 250), BLACK);
  // The H's cap height at 160 units is about 117; on screen about half that.
  glm::ivec2 lo{540, 960}, hi{0};
  for (int y = 500; y < 600; ++y)
    for (int x = 0; x < 540; ++x)
      if (Px(x, y).g > 128) {
        lo = glm::min(lo, glm::ivec2(x, y));
        hi = glm::max(hi, glm::ivec2(x + 1, y + 1));
      }
  ASSERT_LT(lo.x, hi.x) << "no glyph drawn";
  EXPECT_GE(lo.x, 50);
  EXPECT_NEAR(hi.y - lo.y, 58, 4);
}

TEST_F(GlUi, ImagesShareDrawCallsPerTextureInOrder) {
  RectTransform& canvas = NewCanvas("Canvas");
  auto a = SpriteOf(Checker(), {0, 0}, {2, 2});
  auto b = SpriteOf(Checker(), {0, 0}, {2, 2});
  for (int i = 0; i < 6; ++i) NewImage("A", canvas, {10.0f * i, 0}, {8, 8}, {1, 1, 1, 1}).SetSprite(a);
  Draw("ui_batch_one");
  EXPECT_EQ(device->uiStats().drawCalls, 1);
  EXPECT_EQ(device->uiStats().vertices, 36);
  for (int i = 0; i < 3; ++i) {
    NewImage("B", canvas, {10.0f * i, 20}, {8, 8}, {1, 1, 1, 1}).SetSprite(b);
    NewImage("A", canvas, {10.0f * i, 40}, {8, 8}, {1, 1, 1, 1}).SetSprite(a);
  }
  Draw("ui_batch_alternating");
  EXPECT_EQ(device->uiStats().drawCalls, 7) << "one run of A, then B A B A B A";
  EXPECT_EQ(Px(21, 41), RED);
  EXPECT_EQ(Px(21, 21), RED);
}

// A label scaling in (as the trade panel does) passes through every pixel size from small to
// large. Its glyphs are baked at a few rounded sizes while it moves and at its own size once
// it holds still; atlases nobody shows are freed, so the GPU holds a bounded few whatever the
// tween passes through, and the label ends as sharp as one that never moved.
TEST_F(GlUi, ScalingTextKeepsAFewAtlasesOnTheGpuAndEndsAtItsOwnSize) {
  engine->input().SetScreenSize({540, 960});
  RectTransform& canvas = NewCanvas("Canvas");
  RectTransform& rect = NewRect("Label", canvas, {20, 300}, {500, 200});
  ui::Text& text = rect.gameObject().AddComponent<ui::Text>();
  text.SetText("Trade 0123456789 coins");
  text.SetFontSize(60);
  std::shared_ptr<Font> font = text.font();
  ASSERT_NE(font, nullptr);
  Step();
  const std::int64_t start = device->memory().textureBytes;
  const std::size_t finalAtlas = font->atlasBytes();  // the label's own size, baked above
  std::int64_t peak = 0;
  int mostAtlases = 0;
  for (int frame = 1; frame <= 120; ++frame) {
    float scale = 0.1f + 1.9f * static_cast<float>(frame) / 120.0f;  // 6 to 120 pixels
    rect.SetLocalScale(glm::vec3(scale));
    Step();
    peak = std::max(peak, device->memory().textureBytes - start);
    mostAtlases = std::max(mostAtlases, font->atlasCount());
  }
  rect.SetLocalScale(glm::vec3(1.0f));
  Step(2);
  Draw("ui_text_after_scaling");
  // Sizes 6 to 120 pass through 15 ladder steps; the label holds one atlas, the font
  // keeps a few spare, and the first (its own size) among them.
  EXPECT_LE(mostAtlases, Font::SPARE_ATLASES + 3);
  EXPECT_LE(peak, static_cast<std::int64_t>(finalAtlas) * 4 * (Font::SPARE_ATLASES + 3))
      << "a few atlases of at most twice the label's size each, not one per size passed through";
  ASSERT_NE(text.Layout().atlas, nullptr);
  EXPECT_EQ(text.Layout().atlas->name(), "DejaVuSans@60") << "baked at its own size once still";
  auto [lo, hi] = LitBounds();
  EXPECT_LT(lo.x, hi.x) << "the label shows";
}

// F3's frame graph over the UI: the bars take the colour of their frame's CPU time and stand
// as tall as it, the GPU marks sit at their time, the label writes the averages; hidden, the
// corner shows the scene again.
TEST_F(GlUi, FrameGraphDrawsBarsByFrameTimeOverTheUi) {
  engine->input().SetScreenSize({540, 960});
  RectTransform& canvas = NewCanvas("Canvas");
  NewImage("Backdrop", canvas, {0, 0}, {540, 960}, {1, 1, 1, 1});
  FrameGraph& graph = graphics->frameGraph();
  for (int i = 0; i < FrameGraph::CAPACITY; ++i) {
    const float cpu = i < 40 ? 8.0f : i < 80 ? 25.0f : 50.0f;  // oldest first
    graph.Add(cpu, cpu * 0.5f);
  }
  graph.isVisible = true;
  Draw("ui_frame_graph");
  // Panel 256 pixels wide 8 from the bottom-right corner, graph 8 inside it: from (284, 16),
  // 64 pixels for 33.3 ms, 2 pixels a frame.
  const int left = 540 - 8 - 256 + 8;
  auto isAbout = [](Rgba c, Rgba want) { return Near(c, want, 40); };
  const Rgba fast{92, 209, 115, 255}, slow{245, 184, 64, 255}, tooSlow{237, 84, 77, 255};
  EXPECT_TRUE(isAbout(Px(left + 20 * 2, 20), fast)) << Px(left + 20 * 2, 20);
  EXPECT_TRUE(isAbout(Px(left + 60 * 2, 20), slow)) << Px(left + 60 * 2, 20);
  EXPECT_TRUE(isAbout(Px(left + 100 * 2, 20), tooSlow)) << Px(left + 100 * 2, 20);
  EXPECT_TRUE(isAbout(Px(left + 20 * 2, 16 + 12), fast)) << "8 ms reaches 15 pixels up";
  EXPECT_TRUE(Near(Px(left + 20 * 2, 16 + 20), Rgba{65, 65, 67, 255}, 12)) << "and no higher: the panel";
  EXPECT_TRUE(isAbout(Px(left + 60 * 2, 16 + 24), Rgba{115, 191, 255, 255})) << "the GPU mark at 12.5 ms";
  int label = 0;
  for (int y = 16 + 64; y < 16 + 64 + 28; ++y)
    for (int x = left; x < left + 240; ++x)
      if (Px(x, y).r > 150 && Px(x, y).b > 150) ++label;
  EXPECT_GT(label, 100) << "the averages are written above the bars";
  EXPECT_EQ(Px(100, 40), (Rgba{255, 255, 255, 255})) << "the rest of the screen is the UI's";

  graph.isVisible = false;
  Draw("ui_frame_graph_hidden");
  EXPECT_EQ(Px(left + 20 * 2, 20), (Rgba{255, 255, 255, 255}));
}

}  // namespace
}  // namespace engine::testing
