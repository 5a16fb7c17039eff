// Text layout with the real DejaVu fonts: UTF-8 decoding, alignment in the rectangle,
// wrapping, best fit, the atlas the quads point into, and bad input of every kind.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/render/Font.h"
#include "engine/render/TextureLoader.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine::ui::testing {
namespace {

struct Bounds {
  glm::vec2 min{1e9f};
  glm::vec2 max{-1e9f};
};

Bounds BoundsOf(const std::vector<GlyphQuad>& quads) {
  Bounds b;
  for (const GlyphQuad& q : quads) {
    b.min = glm::min(b.min, q.min);
    b.max = glm::max(b.max, q.max);
  }
  return b;
}

// Alpha of the atlas texel at uv (v up, rows bottom first).
int AlphaAt(const Texture& atlas, glm::vec2 uv) {
  int x = std::clamp(static_cast<int>(uv.x * static_cast<float>(atlas.width())), 0, atlas.width() - 1);
  int y = std::clamp(static_cast<int>(uv.y * static_cast<float>(atlas.height())), 0, atlas.height() - 1);
  return atlas.pixels()[(static_cast<std::size_t>(y) * static_cast<std::size_t>(atlas.width()) +
                         static_cast<std::size_t>(x)) *
                            4 +
                        3];
}

// Sum of the atlas's alpha under a quad's uv rectangle.
long CoverageUnder(const Texture& atlas, const GlyphQuad& q) {
  long sum = 0;
  int x0 = static_cast<int>(q.uvMin.x * static_cast<float>(atlas.width()) + 0.5f);
  int x1 = static_cast<int>(q.uvMax.x * static_cast<float>(atlas.width()) + 0.5f);
  int y0 = static_cast<int>(q.uvMin.y * static_cast<float>(atlas.height()) + 0.5f);
  int y1 = static_cast<int>(q.uvMax.y * static_cast<float>(atlas.height()) + 0.5f);
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      sum += AlphaAt(atlas, {(x + 0.5f) / atlas.width(), (y + 0.5f) / atlas.height()});
  return sum;
}

class FontTest : public UiTest {
 protected:
  std::shared_ptr<Font> font = Font::Load(engine.resources(), "DejaVuSans");

  TextLayoutSettings Settings(float size, glm::vec2 rect, TextAnchor anchor = TextAnchor::UpperLeft,
                              bool wrap = true) {
    TextLayoutSettings s;
    s.pixelSize = size;
    s.rectSize = rect;
    s.alignment = anchor;
    s.wrap = wrap;
    return s;
  }
  float Width(const std::string& text, float size) {
    return font->Measure(text, Settings(size, {10000, 10000})).size.x;
  }
};

TEST(Utf8, MalformedSequencesBecomeOneReplacementEach) {
  const char32_t R = 0xFFFD;
  struct Case {
    std::string bytes;
    std::u32string expected;
  };
  const Case cases[] = {
      {"Hat", U"Hat"},
      {"\xC3\xA9", U"\u00E9"},              // two bytes
      {"\xE2\x82\xAC", U"\u20AC"},          // three bytes
      {"\xF0\x9F\x8E\xA9", U"\U0001F3A9"},  // four bytes
      {"\x80x", {R, U'x'}},                 // stray continuation byte
      {"\xC0\x80", {R, R}},                 // overlong NUL
      {"\xE0\x80\x80", {R, R, R}},          // overlong three-byte form
      {"\xED\xA0\x80", {R, R, R}},          // surrogate half
      {"\xF4\x90\x80\x80", {R, R, R, R}},   // above U+10FFFF
      {"\xF5\xFF", {R, R}},                 // bytes that never occur
      {"\xE2\x82", {R}},                    // truncated at the end
      {"\xE2\x82"
       "A",
       {R, U'A'}},                                // truncated before ASCII
      {std::string("a\0b", 3), {U'a', 0, U'b'}},  // NUL is a character
  };
  for (const Case& c : cases) EXPECT_EQ(DecodeUtf8(c.bytes), c.expected) << ::testing::PrintToString(c.bytes);
}

TEST_F(FontTest, NineAlignmentsPlaceTheBlockInTheRectangle) {
  const glm::vec2 rect{300, 200};
  const float size = 40;
  struct Case {
    TextAnchor anchor;
    int column;  // 0 left, 1 centre, 2 right
    int row;     // 0 upper, 1 middle, 2 lower
  };
  const Case cases[] = {
      {TextAnchor::UpperLeft, 0, 0},  {TextAnchor::UpperCenter, 1, 0},  {TextAnchor::UpperRight, 2, 0},
      {TextAnchor::MiddleLeft, 0, 1}, {TextAnchor::MiddleCenter, 1, 1}, {TextAnchor::MiddleRight, 2, 1},
      {TextAnchor::LowerLeft, 0, 2},  {TextAnchor::LowerCenter, 1, 2},  {TextAnchor::LowerRight, 2, 2}};
  // "Hat" has no descender: its ink runs from the baseline up to the cap height.
  const float ascent = font->Ascent(size), descent = font->Descent(size);
  for (const Case& c : cases) {
    TextLayout layout = font->Layout("Hat", Settings(size, rect, c.anchor));
    ASSERT_EQ(layout.quads.size(), 3u);
    EXPECT_EQ(layout.lineCount, 1);
    EXPECT_TRUE(layout.fits);
    Bounds b = BoundsOf(layout.quads);
    float centreX = (b.min.x + b.max.x) / 2;
    float expectedX = c.column == 0   ? layout.size.x / 2
                      : c.column == 1 ? rect.x / 2
                                      : rect.x - layout.size.x / 2;
    EXPECT_NEAR(centreX, expectedX, 3.0f) << static_cast<int>(c.anchor);
    float baseline = c.row == 0   ? rect.y - ascent
                     : c.row == 1 ? (rect.y + ascent - descent) / 2 - ascent
                                  : -descent;
    EXPECT_NEAR(b.min.y, baseline, 1.5f) << static_cast<int>(c.anchor);
    EXPECT_GT(b.max.y, baseline + size * 0.6f);  // cap height
    EXPECT_LE(b.max.y, rect.y);
  }
}

TEST_F(FontTest, WrapsAtTheLastSpaceThatFits) {
  const float size = 20;
  float width = Width("one two", size) + 1;
  TextLayout layout = font->Layout("one two three", Settings(size, {width, 200}));
  EXPECT_EQ(layout.lineCount, 2);
  ASSERT_EQ(layout.quads.size(), 11u);  // spaces draw nothing
  float lineStep = font->LineHeight(size);
  // "three" starts the second line at the left edge, one line height lower.
  const GlyphQuad& o = layout.quads[0];
  const GlyphQuad& t = layout.quads[6];
  EXPECT_NEAR(t.min.x, o.min.x, 2.0f);
  EXPECT_NEAR(BoundsOf({layout.quads.begin() + 6, layout.quads.end()}).min.y,
              BoundsOf({layout.quads.begin(), layout.quads.begin() + 6}).min.y - lineStep, 1.5f);
  EXPECT_LE(layout.size.x, width);

  TextLayout oneLine =
      font->Layout("one two three", Settings(size, {width, 200}, TextAnchor::UpperLeft, false));
  EXPECT_EQ(oneLine.lineCount, 1);
  EXPECT_FALSE(oneLine.fits);  // too wide without wrapping
  EXPECT_GT(oneLine.size.x, width);
}

TEST_F(FontTest, LineBreaksSpacesAndLongWords) {
  const float size = 20;
  struct Case {
    std::string text;
    float width;
    int lines;  // -1: several, none wider than the rectangle
    std::size_t quads;
  };
  const Case cases[] = {
      {"a\n\nb", 500, 3, 2},           // an empty line between
      {"a\r\nb", 500, 2, 2},           // CR LF is one break
      {"hat\n", 500, 2, 3},            // trailing newline opens a line
      {"", 500, 0, 0},                 // nothing at all
      {"   ", 500, 1, 0},              // spaces only
      {"abcdefghij", 40, -1, 10},      // too long: broken inside, no character lost
      {"x abcdefghij y", 40, -1, 12},  // same, between words
      {"one    two", 60, 2, 6},        // the run of spaces is where it breaks
  };
  for (const Case& c : cases) {
    TextLayout layout = font->Layout(c.text, Settings(size, {c.width, 500}));
    if (c.lines >= 0) {
      EXPECT_EQ(layout.lineCount, c.lines) << c.text;
    }
    EXPECT_EQ(layout.quads.size(), c.quads) << c.text;
    if (c.lines < 0) {
      EXPECT_GE(layout.lineCount, 3) << c.text;
      EXPECT_LE(layout.size.x, c.width + 0.01f) << c.text;
    }
  }
}

TEST_F(FontTest, TrailingSpacesDoNotPushRightAlignedTextLeft) {
  TextLayout plain = font->Layout("Hat", Settings(30, {300, 100}, TextAnchor::UpperRight));
  TextLayout spaced = font->Layout("Hat   ", Settings(30, {300, 100}, TextAnchor::UpperRight));
  EXPECT_FLOAT_EQ(BoundsOf(spaced.quads).max.x, BoundsOf(plain.quads).max.x);
}

TEST_F(FontTest, KerningTightensPairs) {
  EXPECT_LT(font->Kerning(U'A', U'V', 40), 0.0f);
  EXPECT_LT(Width("AV", 40), font->Advance(U'A', 40) + font->Advance(U'V', 40));
  EXPECT_FLOAT_EQ(Width("AV", 40),
                  font->Advance(U'A', 40) + font->Advance(U'V', 40) + font->Kerning(U'A', U'V', 40));
}

TEST_F(FontTest, QuadsPointAtTheirGlyphInAWhiteAtlasBottomRowFirst) {
  TextLayout layout = font->Layout("T", Settings(48, {200, 100}));
  ASSERT_EQ(layout.quads.size(), 1u);
  ASSERT_TRUE(layout.atlas);
  const Texture& atlas = *layout.atlas;
  const GlyphQuad& q = layout.quads[0];
  EXPECT_NEAR((q.uvMax.x - q.uvMin.x) * static_cast<float>(atlas.width()), q.max.x - q.min.x, 0.01f);
  EXPECT_NEAR((q.uvMax.y - q.uvMin.y) * static_cast<float>(atlas.height()), q.max.y - q.min.y, 0.01f);
  for (std::size_t i = 0; i < atlas.pixels().size(); i += 4) {
    ASSERT_EQ(atlas.pixels()[i], 255);
    ASSERT_EQ(atlas.pixels()[i + 2], 255);
  }
  // The bar of the T is at its top: full coverage near uvMax.y, and at the stem's sides
  // near uvMin.y nothing.
  float h = q.uvMax.y - q.uvMin.y;
  EXPECT_GT(AlphaAt(atlas, {q.uvMin.x + (q.uvMax.x - q.uvMin.x) * 0.1f, q.uvMax.y - h * 0.05f}), 200);
  EXPECT_LT(AlphaAt(atlas, {q.uvMin.x + (q.uvMax.x - q.uvMin.x) * 0.1f, q.uvMin.y + h * 0.1f}), 20);
  EXPECT_GT(AlphaAt(atlas, {(q.uvMin.x + q.uvMax.x) / 2, q.uvMin.y + h * 0.1f}), 200);
}

TEST_F(FontTest, AtlasGrowsWithoutMovingEarlierGlyphs) {
  TextLayout first = font->Layout("Hat", Settings(60, {5000, 5000}));
  std::string many;
  for (char32_t c = 0x100; c < 0x500; ++c) {
    if (!font->HasGlyph(c)) continue;
    // UTF-8 of a two-byte code point
    many += static_cast<char>(0xC0 | (c >> 6));
    many += static_cast<char>(0x80 | (c & 0x3F));
  }
  TextLayout second = font->Layout(many + "Hat", Settings(60, {5000, 5000}));
  ASSERT_NE(second.atlas, first.atlas);
  EXPECT_GT(second.atlas->height(), first.atlas->height());
  // The glyphs of the first layout are at the same texels in both atlases.
  const GlyphQuad& h1 = first.quads[0];
  const GlyphQuad& h2 = second.quads[second.quads.size() - 3];
  glm::vec2 scale{1.0f,
                  static_cast<float>(first.atlas->height()) / static_cast<float>(second.atlas->height())};
  EXPECT_NEAR(h2.uvMin.y, h1.uvMin.y * scale.y, 1e-6f);
  EXPECT_FLOAT_EQ(h2.uvMin.x, h1.uvMin.x);
  for (const GlyphQuad& q : second.quads) {
    ASSERT_GE(q.uvMin.x, 0.0f);
    ASSERT_LE(q.uvMax.y, 1.0f);
    EXPECT_GT(CoverageUnder(*second.atlas, q), 0);
  }
}

TEST_F(FontTest, BadTextAndSizesNeverCrash) {
  // Invalid bytes and characters the font lacks draw the replacement glyph.
  ASSERT_TRUE(font->HasGlyph(0xFFFD));
  TextLayout bad = font->Layout(
      "a\xFF\xC3"
      "b\xEE\x80\x80",
      Settings(20, {500, 100}));
  ASSERT_EQ(bad.quads.size(), 5u);
  TextLayout replacement = font->Layout("\xEF\xBF\xBD", Settings(20, {500, 100}));
  for (std::size_t i : {1u, 2u, 4u}) EXPECT_FLOAT_EQ(bad.quads[i].uvMin.x, replacement.quads[0].uvMin.x) << i;
  // Control characters take no room.
  EXPECT_EQ(font->Layout("a\x01\x1b"
                         "b",
                         Settings(20, {500, 100}))
                .quads.size(),
            2u);

  // Sizes: none drawn for zero, negative or not-a-number; huge sizes are scaled up bakes.
  for (float size : {0.0f, -5.0f, std::nanf("")}) {
    TextLayout layout = font->Layout("Hat", Settings(size, {500, 100}));
    EXPECT_TRUE(layout.quads.empty());
    EXPECT_FALSE(layout.fits);
  }
  TextLayout huge = font->Layout("H", Settings(1000, {5000, 5000}));
  TextLayout baked = font->Layout("H", Settings(200, {5000, 5000}));
  ASSERT_EQ(huge.quads.size(), 1u);
  EXPECT_NEAR(huge.quads[0].max.y - huge.quads[0].min.y, 5 * (baked.quads[0].max.y - baked.quads[0].min.y),
              1.0f);
  EXPECT_EQ(huge.atlas, baked.atlas);

  // A zero-width rectangle wraps one character per line and still loses none.
  TextLayout narrow = font->Layout("abc", Settings(20, {0, 100}));
  EXPECT_EQ(narrow.lineCount, 3);
  EXPECT_EQ(narrow.quads.size(), 3u);
}

TEST_F(FontTest, NotAFontIsAContentError) {
  EXPECT_THROW(Font("Junk", std::vector<std::uint8_t>(100, 7)), ContentError);
  EXPECT_THROW(Font("Empty", {}), ContentError);
  EXPECT_THROW(Font::Load(engine.resources(), "NoSuchFont"), ContentError);
  EXPECT_THROW(Font::Load(engine.resources(), "../fonts/DejaVuSans"), ContentError);
  EXPECT_NE(Font::Load(engine.resources(), "DejaVuSans-Bold"), font);
  EXPECT_EQ(Font::Load(engine.resources(), "DejaVuSans"), font);  // loaded once
}

// Draws a layout's quads on the CPU (nearest texel, dark ink on white), the way a device
// maps them, so the result can be looked at and checked for ink outside its quads.
std::vector<std::uint8_t> Rasterise(const TextLayout& layout, glm::ivec2 size, int* inkOutside) {
  std::vector<std::uint8_t> image(static_cast<std::size_t>(size.x * size.y) * 4, 255);
  *inkOutside = 0;
  for (int y = 0; y < size.y; ++y)
    for (int x = 0; x < size.x; ++x) {
      glm::vec2 p{x + 0.5f, y + 0.5f};
      int alpha = 0;
      bool inside = false;
      for (const GlyphQuad& q : layout.quads) {
        if (p.x < q.min.x || p.y < q.min.y || p.x >= q.max.x || p.y >= q.max.y) continue;
        inside = true;
        glm::vec2 t = (p - q.min) / (q.max - q.min);
        alpha = std::max(alpha, AlphaAt(*layout.atlas, q.uvMin + t * (q.uvMax - q.uvMin)));
      }
      if (!inside) continue;
      auto* px = &image[static_cast<std::size_t>(y * size.x + x) * 4];
      px[0] = px[1] = px[2] = static_cast<std::uint8_t>(255 - alpha);
    }
  // Ink anywhere in the atlas that no quad reaches would mean uvs cut glyphs short.
  for (const GlyphQuad& q : layout.quads) *inkOutside += CoverageUnder(*layout.atlas, q) == 0 ? 1 : 0;
  return image;
}

TEST_F(FontTest, RasterisedLabelReadsAsText) {
  const glm::ivec2 size{480, 160};
  TextLayoutSettings s = Settings(30, glm::vec2(size), TextAnchor::MiddleCenter);
  TextLayout layout = font->Layout("AVAST, a hat shop!\nPrice: 25 \xE2\x82\xAC \xC3\xA9t\xC3\xA9 \xFF", s);
  int emptyQuads = 0;
  std::vector<std::uint8_t> image = Rasterise(layout, size, &emptyQuads);
  EXPECT_EQ(emptyQuads, 0);
  EXPECT_EQ(layout.lineCount, 2);
  // The block is centred: as much white above the ink as below it, and left as right.
  int top = -1, bottom = size.y, left = size.x, right = -1;
  for (int y = 0; y < size.y; ++y)
    for (int x = 0; x < size.x; ++x)
      if (image[static_cast<std::size_t>(y * size.x + x) * 4] < 128) {
        top = std::max(top, y);
        bottom = std::min(bottom, y);
        left = std::min(left, x);
        right = std::max(right, x);
      }
  ASSERT_GE(top, 0);
  EXPECT_NEAR(left, size.x - 1 - right, 5);  // advances are centred, ink has side bearings
  EXPECT_NEAR(bottom, size.y - 1 - top, 8);  // ink is not symmetric about the line box
  std::string error;
  std::string path = std::string(MILLINER_BINARY_DIR) + "/text_layout.png";
  EXPECT_TRUE(WritePng(path, image, size, &error)) << error;
}

class TextTest : public UiTest {
 protected:
  Text& NewLabel(glm::vec2 size, const std::string& text) {
    RectTransform& rect = NewRect("Label", NewCanvas("Canvas"), {10, 10}, size);
    Text& label = rect.gameObject().AddComponent<Text>();
    label.SetText(text);
    return label;
  }
};

TEST_F(TextTest, BestFitTakesTheLargestSizeThatFits) {
  Text& label = NewLabel({200, 60}, "A rather long price tag for a hat");
  label.SetBestFit(true, 8, 80);
  float used = label.usedFontSize();
  EXPECT_GT(used, 8.0f);
  EXPECT_LT(used, 80.0f);
  TextLayoutSettings s;
  s.rectSize = {200, 60};
  s.pixelSize = used;
  EXPECT_TRUE(label.font()->Measure(label.text(), s).fits);
  s.pixelSize = used + 1;
  EXPECT_FALSE(label.font()->Measure(label.text(), s).fits);
  EXPECT_TRUE(label.Layout().fits);

  label.SetText("Hi");  // short: its height limits it
  float perPixel = label.font()->Ascent(1) - label.font()->Descent(1);
  EXPECT_EQ(label.usedFontSize(), std::floor(60 / perPixel));
  label.SetText(std::string(400, 'W'));
  EXPECT_EQ(label.usedFontSize(), 8.0f);  // nothing fits: the smallest size
  EXPECT_FALSE(label.Layout().fits);
}

TEST_F(TextTest, LayoutFollowsTextSettingsAndRectangle) {
  Text& label = NewLabel({300, 100}, "Hat");
  EXPECT_EQ(label.fontName(), "DejaVuSans");
  const TextLayout* first = &label.Layout();
  EXPECT_EQ(first->quads.size(), 3u);
  EXPECT_EQ(label.usedFontSize(), 14.0f);
  label.SetText("Hats");
  EXPECT_EQ(label.Layout().quads.size(), 4u);
  float before = BoundsOf(label.Layout().quads).max.x;
  label.SetAlignment(TextAnchor::UpperRight);
  EXPECT_GT(BoundsOf(label.Layout().quads).max.x, before + 200);
  static_cast<RectTransform&>(label.transform()).SetSizeDelta({600, 100});
  EXPECT_GT(BoundsOf(label.Layout().quads).max.x, 590.0f);
  label.SetFontSize(28);
  EXPECT_NEAR(label.Layout().size.y, label.font()->Ascent(28) - label.font()->Descent(28), 0.01f);
}

TEST_F(TextTest, ScaledCanvasBakesAtTheSizeShownAndKeepsRectangleUnits) {
  RectTransform& zoom = NewRect("Zoom", NewCanvas("Canvas"), {0, 0}, {400, 300});
  zoom.SetLocalScale({2, 2, 1});
  RectTransform& rect = NewRect("Label", zoom, {0, 0}, {200, 50});
  Text& label = rect.gameObject().AddComponent<Text>();
  label.SetText("Hat");
  label.SetFontSize(20);
  const TextLayout& scaled = label.Layout();
  ASSERT_EQ(scaled.quads.size(), 3u);
  EXPECT_EQ(scaled.atlas->name(), "DejaVuSans@40");
  EXPECT_EQ(label.usedFontSize(), 20.0f);

  TextLayoutSettings s;
  s.pixelSize = 20;
  s.rectSize = {200, 50};
  TextLayout plain = label.font()->Layout("Hat", s);
  Bounds a = BoundsOf(scaled.quads), b = BoundsOf(plain.quads);
  EXPECT_NEAR(a.min.x, b.min.x, 0.75f);
  EXPECT_NEAR(a.max.x, b.max.x, 0.75f);
  EXPECT_NEAR(a.max.y, b.max.y, 0.75f);
  EXPECT_NEAR(scaled.size.y, plain.size.y, 0.01f);

  zoom.SetLocalScale({1, 1, 1});  // the scale is part of what the layout was made from
  EXPECT_EQ(label.Layout().atlas->name(), "DejaVuSans@20");
}

TEST_F(TextTest, MissingFontLogsOnceAndDrawsNothing) {
  Text& label = NewLabel({300, 100}, "Hat");
  label.SetFont("NoSuchFont");
  EXPECT_TRUE(label.Layout().quads.empty());
  label.SetText("Hats");
  EXPECT_TRUE(label.Layout().quads.empty());
  ASSERT_EQ(log.Errors().size(), 1u);
  EXPECT_NE(log.Errors()[0].find("NoSuchFont"), std::string::npos);
  label.SetFont("DejaVuSans-Bold");
  EXPECT_EQ(label.Layout().quads.size(), 4u);
}

TEST_F(TextTest, AuthoredLabelReadsEveryField) {
  engine.scenes().LoadScene("Label");
  Frame();
  ASSERT_TRUE(log.Errors().empty()) << log.Errors().front();
  Text* label = engine.scenes().GetSceneByName("Label")->FindFirst<Text>();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text(), "Price: 25");
  EXPECT_EQ(label->fontName(), "DejaVuSans-Bold");
  EXPECT_EQ(label->fontSize(), 30.0f);
  EXPECT_EQ(label->color(), glm::vec4(1, 128 / 255.0f, 0, 1));
  EXPECT_EQ(label->alignment(), TextAnchor::MiddleCenter);
  EXPECT_FALSE(label->wrap());
  EXPECT_EQ(label->lineSpacing(), 1.5f);
  EXPECT_TRUE(label->bestFit());
  EXPECT_EQ(label->minSize(), 12.0f);
  EXPECT_EQ(label->maxSize(), 60.0f);
  EXPECT_FALSE(label->raycastTarget());
  EXPECT_EQ(label->Layout().quads.size(), 8u);
}

}  // namespace
}  // namespace engine::ui::testing
