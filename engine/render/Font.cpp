/*
 * Turns UTF-8 text into positioned glyph quads over a texture atlas, with stb_truetype reading the
 * outlines and metrics. Text is decoded to code points, mapped to glyphs with advances and
 * kerning, broken into lines and aligned; measuring stops there. Layout goes on to pick the atlas
 * for the baked pixel size, rasterises glyphs it has not met before, and computes UVs only after
 * the last one, because baking can swap the atlas texture. Atlases and cached kerning belong to
 * the font, while finished layouts share ownership of the textures, and that sharing decides which
 * atlases may be freed.
 */
#include "engine/render/Font.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <unordered_map>

#include "engine/core/AuthoredData.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

#ifndef MILLINER_FONT_DIR
#define MILLINER_FONT_DIR ""
#endif

namespace engine {

// Each lead byte sets the length and the top bits, then each continuation byte shifts in six more.
// The bytes E2 82 AC start with value 0x02, become 0x82 and end as 0x20AC, the euro sign.
std::u32string DecodeUtf8(std::string_view text) {
  constexpr char32_t REPLACEMENT = 0xFFFD;
  std::u32string out;
  out.reserve(text.size());
  std::size_t i = 0;
  const std::size_t n = text.size();
  auto byteAt = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  while (i < n) {
    unsigned char lead = byteAt(i);
    if (lead < 0x80) {
      out.push_back(lead);
      ++i;
      continue;
    }
    int length = 0;
    char32_t value = 0;
    // Bounds of the second byte exclude overlong forms, surrogates and values past U+10FFFF.
    unsigned char low = 0x80, high = 0xBF;
    // C0 and C1 are left out because they could only encode values below 0x80, which take one
    // byte.
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
      value = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      value = lead & 0x0Fu;
      if (lead == 0xE0) low = 0xA0;
      if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      value = lead & 0x07u;
      if (lead == 0xF0) low = 0x90;
      if (lead == 0xF4) high = 0x8F;
    } else {
      out.push_back(REPLACEMENT);  // continuation byte or a lead that never occurs
      ++i;
      continue;
    }
    // When the loop stops early, k counts the bytes accepted so far, including the lead. It is at
    // least 1, so the outer loop always moves forward.
    std::size_t k = 1;
    for (; k < static_cast<std::size_t>(length); ++k) {
      if (i + k >= n) break;
      unsigned char c = byteAt(i + k);
      unsigned char lo = k == 1 ? low : 0x80, hi = k == 1 ? high : 0xBF;
      if (c < lo || c > hi) break;
      value = (value << 6) | (c & 0x3Fu);
    }
    if (k == static_cast<std::size_t>(length)) {
      out.push_back(value);
      i += k;
    } else {
      out.push_back(REPLACEMENT);  // the valid start of a sequence counts as one bad character
      // The byte that broke the sequence is not consumed and is decoded afresh: E2 82 41 gives
      // U+FFFD and then 'A'.
      i += k;
    }
  }
  return out;
}

namespace {

constexpr int ATLAS_PADDING = 1;  // pixels around every glyph, so bilinear sampling stays inside
constexpr int MAX_ATLAS_SIDE = 4096;

// Values of 1 or less give 1, and exact powers stay as they are; 224 gives 256.
int NextPowerOfTwo(int v) {
  int p = 1;
  while (p < v) p *= 2;
  return p;
}

bool IsSpace(char32_t c) {
  return c == U' ' || c == U'\t' || c == 0x00A0 || c == 0x3000;
}

// Characters that take no room and draw nothing (other control characters).
bool IsIgnored(char32_t c) {
  return (c < 0x20 && c != U'\n' && c != U'\t') || c == 0x7F || c == 0x200B || c == 0xFEFF;
}

}  // namespace

// One pixel size's atlas: a shelf packer over a texture that doubles in height when full.
// Glyph positions never move, so quads laid out earlier stay valid; a grown atlas is a new
// texture, and earlier layouts keep the old one alive.
struct BakedGlyph {
  // Stays false for a glyph without an outline and for one that found no room; neither produces a
  // quad.
  bool hasBitmap = false;
  // A glyph 10 pixels tall standing on the baseline has y0 = -10 and y1 = 0.
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // box relative to the pen, y down (baked pixels)
  int atlasX = 0, atlasY = 0;          // bottom-left in the atlas, rows bottom first
};

struct BakedAtlas {
  int pixelSize = 0;
  std::uint64_t lastUse = 0;  // the layout that last asked for it
  std::shared_ptr<Texture> texture;
  // Keyed by glyph index. Font::Place holds pointers to these entries while more are inserted,
  // which works because unordered_map does not move its elements when it rehashes.
  std::unordered_map<int, BakedGlyph> glyphs;
  // The cursor is the bottom-left of the next free slot on the current shelf.
  int cursorX = ATLAS_PADDING;
  int cursorY = ATLAS_PADDING;
  // Height of the tallest glyph on the current shelf, which sets where the next shelf starts.
  int shelfHeight = 0;
  bool reportedFull = false;
};

struct Font::Impl {
  // The stbtt_fontinfo below points into this buffer, so it must not be resized or replaced once
  // the font is initialised.
  std::vector<std::uint8_t> bytes;
  stbtt_fontinfo info{};
  int ascent = 0, descent = 0, lineGap = 0;  // font units
  // With 2048 units to the em this is 1/2048, so an advance of 1024 units at size 16 is 8 pixels.
  float unitsPerEmScale = 1.0f;              // font units to pixels at an em of one pixel
  // Is 0 when the font has no U+FFFD; GlyphFor then returns glyph 0, the font's own
  // missing-character shape.
  int replacementGlyph = 0;
  std::map<int, BakedAtlas> atlases;
  std::uint64_t layouts = 0;                               // layouts baked so far
  // Filled on demand by const metric calls, so those calls write to the font too.
  mutable std::unordered_map<std::uint64_t, int> kerning;  // glyph pair to font units

  int GlyphFor(char32_t c) const {
    int glyph = stbtt_FindGlyphIndex(&info, static_cast<int>(c));
    return glyph != 0 ? glyph : replacementGlyph;
  }
  float AdvanceUnits(int glyph) const {
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&info, glyph, &advance, &bearing);
    return static_cast<float>(advance);
  }
  float KernUnits(int left, int right) const {
    // The left glyph takes the high 32 bits and the right one the low 32, so (A, V) and (V, A) are
    // separate entries.
    std::uint64_t key = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(left)) << 32) |
                        static_cast<std::uint32_t>(right);
    auto it = kerning.find(key);
    if (it == kerning.end()) it = kerning.emplace(key, stbtt_GetGlyphKernAdvance(&info, left, right)).first;
    return static_cast<float>(it->second);
  }

  BakedAtlas& AtlasFor(int pixelSize) {
    ++layouts;
    auto it = atlases.find(pixelSize);
    if (it != atlases.end()) {
      it->second.lastUse = layouts;
      return it->second;
    }
    // Runs before the new atlas is inserted, so that one does not take up a spare place. A size
    // already present returns above, so nothing is freed on that path.
    FreeUnusedAtlases();
    BakedAtlas& atlas = atlases[pixelSize];
    atlas.lastUse = layouts;
    atlas.pixelSize = pixelSize;
    // Starts about sixteen ems wide and a quarter as high. Size 14 gives 224, rounded up to 256 by
    // 64; size 200 gives 3200, rounded up to 4096 by 1024.
    int side = std::clamp(NextPowerOfTwo(pixelSize * 16), 256, MAX_ATLAS_SIDE);
    atlas.texture = MakeTexture(side, std::max(64, side / 4), pixelSize);
    return atlas;
  }

  // Frees the atlases that only this font still holds, but for the SPARE_ATLASES most
  // recently used of them; their GPU copies go with them.
  void FreeUnusedAtlases() {
    std::vector<std::pair<std::uint64_t, int>> unused;  // last use, pixel size
    // A count of one means the map entry is the sole owner, since a layout keeps its own
    // shared_ptr. Erasing the entry drops its glyph records as well, so a size that returns later
    // is baked again.
    for (const auto& [size, atlas] : atlases)
      if (atlas.texture.use_count() == 1) unused.emplace_back(atlas.lastUse, size);
    if (unused.size() <= static_cast<std::size_t>(SPARE_ATLASES)) return;
    std::sort(unused.begin(), unused.end(), std::greater<>());
    for (std::size_t i = SPARE_ATLASES; i < unused.size(); ++i) atlases.erase(unused[i].second);
  }

  std::shared_ptr<Texture> MakeTexture(int width, int height, int pixelSize) const {
    auto texture = std::make_shared<Texture>(width, height, name + "@" + std::to_string(pixelSize));
    std::vector<std::uint8_t>& p = texture->pixels();
    // Colour is white even where nothing is drawn, so filtering across a glyph's edge blends only
    // alpha and leaves no dark fringe.
    for (std::size_t i = 0; i < p.size(); i += 4) p[i] = p[i + 1] = p[i + 2] = 255;  // alpha stays 0
    texture->filterMode = FilterMode::Bilinear;
    texture->wrapMode = WrapMode::Clamp;
    return texture;
  }

  // Doubles the atlas's height into a new texture; false when it cannot grow further.
  bool Grow(BakedAtlas& atlas) {
    const Texture& old = *atlas.texture;
    if (old.height() * 2 > MAX_ATLAS_SIDE) return false;
    auto grown = MakeTexture(old.width(), old.height() * 2, atlas.pixelSize);
    // The width is unchanged and rows run bottom first, so the old pixels form the start of the
    // new buffer and each glyph keeps its atlasX and atlasY.
    std::copy(old.pixels().begin(), old.pixels().end(), grown->pixels().begin());  // bottom rows first
    // Must follow the last use of old, which refers to the texture being released here. The old
    // texture is not resized in place because UVs already handed out are fractions of its height.
    atlas.texture = grown;
    return true;
  }

  const BakedGlyph& Bake(BakedAtlas& atlas, int glyph) {
    auto found = atlas.glyphs.find(glyph);
    if (found != atlas.glyphs.end()) return found->second;
    BakedGlyph baked;
    float scale = stbtt_ScaleForMappingEmToPixels(&info, static_cast<float>(atlas.pixelSize));
    stbtt_GetGlyphBitmapBox(&info, glyph, scale, scale, &baked.x0, &baked.y0, &baked.x1, &baked.y1);
    int w = baked.x1 - baked.x0, h = baked.y1 - baked.y0;
    // Place comes last in the condition so that a glyph with an empty box, such as a space,
    // reserves no room.
    if (w > 0 && h > 0 && Place(atlas, w, h, baked)) {
      std::vector<unsigned char> bitmap(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
      stbtt_MakeGlyphBitmap(&info, bitmap.data(), w, h, w, scale, scale, glyph);
      // Fetched only after Place, which may have replaced the atlas texture by growing it.
      Texture& texture = *atlas.texture;
      for (int row = 0; row < h; ++row) {
        // With h = 10, bitmap row 0 lands at atlasY + 9 and row 9 at atlasY.
        int destRow = baked.atlasY + (h - 1 - row);  // the bitmap is top row first
        for (int col = 0; col < w; ++col) {
          std::size_t d = (static_cast<std::size_t>(destRow) * static_cast<std::size_t>(texture.width()) +
                           static_cast<std::size_t>(baked.atlasX + col)) *
                          4;
          texture.pixels()[d + 3] = bitmap[static_cast<std::size_t>(row * w + col)];
        }
      }
      texture.MarkChanged();
      baked.hasBitmap = true;
    }
    // Failures are remembered too: a glyph that found no room is not tried again while this atlas
    // lives.
    return atlas.glyphs.emplace(glyph, baked).first->second;
  }

  // Reserves a slot on the current shelf, opening a new shelf or growing the atlas as needed. On
  // success it fills in baked.atlasX and atlasY; on failure it leaves them alone.
  bool Place(BakedAtlas& atlas, int w, int h, BakedGlyph& baked) {
    // Too wide even for an empty shelf, and growing adds only height.
    if (w + 2 * ATLAS_PADDING > atlas.texture->width()) return false;
    // In a 256-wide atlas with the cursor at 240, a glyph 20 wide needs 261, so a new shelf opens.
    // If the old one began at y = 1 and was 12 high, the next begins at 14.
    if (atlas.cursorX + w + ATLAS_PADDING > atlas.texture->width()) {
      atlas.cursorX = ATLAS_PADDING;
      atlas.cursorY += atlas.shelfHeight + ATLAS_PADDING;
      atlas.shelfHeight = 0;
    }
    // A loop, because one doubling may still be too low for a tall glyph.
    while (atlas.cursorY + h + ATLAS_PADDING > atlas.texture->height()) {
      if (!Grow(atlas)) {
        if (!atlas.reportedFull)
          Log::Error("font " + name + ": the atlas for size " + std::to_string(atlas.pixelSize) +
                     " is full; further characters are not drawn");
        atlas.reportedFull = true;
        return false;
      }
    }
    baked.atlasX = atlas.cursorX;
    baked.atlasY = atlas.cursorY;
    atlas.cursorX += w + ATLAS_PADDING;
    // A taller glyph may join a shelf already begun, as nothing has been placed above it yet.
    atlas.shelfHeight = std::max(atlas.shelfHeight, h);
    return true;
  }

  std::string name;
};

Font::Font(std::string name, std::vector<std::uint8_t> fileBytes)
    : Asset(name), impl_(std::make_unique<Impl>()) {
  impl_->name = name;
  // The bytes move to their final home before stb_truetype sees them, because it keeps the
  // pointer.
  impl_->bytes = std::move(fileBytes);
  const unsigned char* data = impl_->bytes.data();
  // The offset lookup is not told the buffer's length, so input too short for the file header is
  // rejected before it is read.
  int offset = impl_->bytes.size() >= 12 ? stbtt_GetFontOffsetForIndex(data, 0) : -1;
  if (offset < 0 || !stbtt_InitFont(&impl_->info, data, offset))
    throw ContentError("font " + name + ": not a TrueType font");
  stbtt_GetFontVMetrics(&impl_->info, &impl_->ascent, &impl_->descent, &impl_->lineGap);
  impl_->unitsPerEmScale = stbtt_ScaleForMappingEmToPixels(&impl_->info, 1.0f);
  impl_->replacementGlyph = stbtt_FindGlyphIndex(&impl_->info, 0xFFFD);
}

// Defined here because unique_ptr needs the complete Impl to delete it.
Font::~Font() = default;

std::shared_ptr<Font> Font::Load(Resources& resources, const std::string& name) {
  if (!resources.HasAssetLoader(typeid(Font))) RegisterFontLoader(resources);
  return resources.LoadAsset<Font>(name);
}

float Font::Ascent(float pixelSize) const {
  return static_cast<float>(impl_->ascent) * impl_->unitsPerEmScale * pixelSize;
}
float Font::Descent(float pixelSize) const {
  return static_cast<float>(impl_->descent) * impl_->unitsPerEmScale * pixelSize;
}
float Font::LineHeight(float pixelSize) const {
  // Descent is negative, so subtracting it adds. Ascent 1600, descent -400 and gap 48 make 2048
  // units, which is 16 pixels at size 16 with a 2048-unit em.
  return static_cast<float>(impl_->ascent - impl_->descent + impl_->lineGap) * impl_->unitsPerEmScale *
         pixelSize;
}
float Font::Advance(char32_t codePoint, float pixelSize) const {
  return impl_->AdvanceUnits(impl_->GlyphFor(codePoint)) * impl_->unitsPerEmScale * pixelSize;
}
float Font::Kerning(char32_t left, char32_t right, float pixelSize) const {
  return impl_->KernUnits(impl_->GlyphFor(left), impl_->GlyphFor(right)) * impl_->unitsPerEmScale * pixelSize;
}
bool Font::HasGlyph(char32_t codePoint) const {
  // Asks the font directly, since GlyphFor would hide a missing character behind the replacement
  // glyph.
  return stbtt_FindGlyphIndex(&impl_->info, static_cast<int>(codePoint)) != 0;
}

TextLayout Font::Layout(std::string_view utf8, const TextLayoutSettings& settings) {
  return Place(utf8, settings, true);
}

TextLayout Font::Measure(std::string_view utf8, const TextLayoutSettings& settings) {
  return Place(utf8, settings, false);
}

namespace {

struct Item {
  char32_t c = 0;
  int glyph = 0;
  float advance = 0.0f;  // pixels
  float kern = 0.0f;     // pixels, with the previous character when both are on one line
};

struct Line {
  std::size_t begin = 0, end = 0;  // items; trailing spaces excluded
  float width = 0.0f;
};

}  // namespace

// Shared by Layout and Measure so that both break and size text identically; bake decides whether
// quads and an atlas follow.
TextLayout Font::Place(std::string_view utf8, const TextLayoutSettings& settings, bool bake) {
  TextLayout layout;
  const float size = settings.pixelSize;
  std::u32string text = DecodeUtf8(utf8);
  // Written as a negated comparison so that NaN is caught as well. No lines are produced, and only
  // empty text counts as fitting.
  if (!(size > 0.0f) || !std::isfinite(size)) {
    layout.fits = text.empty();
    return layout;
  }
  const float unit = impl_->unitsPerEmScale * size;
  const float maxWidth = std::max(0.0f, settings.rectSize.x);
  const float slack = 0.01f;  // rounding room so text measured to fit exactly still fits

  // Characters with their advances, and where each paragraph ('\n') ends.
  std::vector<Item> items;
  std::vector<std::size_t> paragraphEnds;
  items.reserve(text.size());
  std::size_t paragraphBegin = 0;
  for (char32_t c : text) {
    if (c == U'\r' || IsIgnored(c)) continue;
    if (c == U'\n') {
      // Ends are item indices and the newline itself has no item: "ab\ncd" gives 2 and 4, while
      // "ab\n" gives 2 and 2, an empty second line.
      paragraphEnds.push_back(items.size());
      paragraphBegin = items.size();
      continue;
    }
    Item item;
    item.c = c;
    item.glyph = impl_->GlyphFor(c == U'\t' ? U' ' : c);
    item.advance = impl_->AdvanceUnits(item.glyph) * unit;
    if (items.size() > paragraphBegin) item.kern = impl_->KernUnits(items.back().glyph, item.glyph) * unit;
    items.push_back(item);
  }
  // Closes the last paragraph. Empty text adds none, so it has zero lines.
  if (!items.empty() || !paragraphEnds.empty()) paragraphEnds.push_back(items.size());

  // Break each paragraph into lines: when wrapping, a line ends at the last space that keeps
  // it inside the width, or inside a word that is wider than the rectangle on its own.
  std::vector<Line> lines;
  // Trims trailing spaces and then sums the width, leaving out the first item's kerning because
  // its partner is on another line.
  auto addLine = [&](std::size_t begin, std::size_t end) {
    Line line{begin, end, 0.0f};
    while (line.end > line.begin && IsSpace(items[line.end - 1].c)) --line.end;
    for (std::size_t k = line.begin; k < line.end; ++k)
      line.width += items[k].advance + (k > line.begin ? items[k].kern : 0.0f);
    lines.push_back(line);
  };
  std::size_t begin = 0;
  for (std::size_t paragraphEnd : paragraphEnds) {
    // The body runs at least once, so an empty paragraph still yields an empty line.
    do {
      float x = 0.0f;
      std::size_t lastBreak = SIZE_MAX;  // first space of the last run of spaces after content
      bool seenContent = false;
      std::size_t k = begin;
      for (; k < paragraphEnd; ++k) {
        const Item& item = items[k];
        float step = item.advance + (k > begin ? item.kern : 0.0f);
        bool space = IsSpace(item.c);
        // Spaces never force a break and may hang past the edge. Requiring k > begin puts at least
        // one character on every line, so the loop ends even at zero width.
        if (!space && settings.wrap && k > begin && x + step > maxWidth + slack) break;
        // Leading spaces are no break point, as breaking there would give an empty line.
        if (space && seenContent && !IsSpace(items[k - 1].c)) lastBreak = k;
        seenContent = seenContent || !space;
        x += step;
      }
      if (k == paragraphEnd) {
        addLine(begin, paragraphEnd);
        begin = paragraphEnd;
        break;
      }
      // With characters 10 wide and a width of 45, "aaa bb" overflows at k = 4 and breaks at the
      // space, index 3; "aaaaaa" has no space and is cut at 4.
      std::size_t end = lastBreak != SIZE_MAX ? lastBreak : k;
      addLine(begin, end);
      begin = end;
      while (begin < paragraphEnd && IsSpace(items[begin].c)) ++begin;
    } while (begin < paragraphEnd);
  }

  // Place the block: lines one line height apart, the block aligned in the rectangle.
  const float ascent = Ascent(size), descent = Descent(size);
  const float lineStep = LineHeight(size) * std::max(0.0f, settings.lineSpacing);
  layout.lineCount = static_cast<int>(lines.size());
  if (lines.empty()) return layout;
  float widest = 0.0f;
  for (const Line& line : lines) widest = std::max(widest, line.width);
  // The first line counts its full glyph height and each later one adds a step: ascent 12, descent
  // -4 and step 18 make 52 for three lines.
  float blockHeight = (ascent - descent) + lineStep * static_cast<float>(lines.size() - 1);
  layout.size = {widest, blockHeight};
  layout.fits = widest <= maxWidth + slack && blockHeight <= settings.rectSize.y + slack;

  // Depends on the order of the TextAnchor values: MiddleRight is 5, giving column 2 and row 1.
  int column = static_cast<int>(settings.alignment) % 3;  // 0 left, 1 centre, 2 right
  int row = static_cast<int>(settings.alignment) / 3;     // 0 upper, 1 middle, 2 lower
  // Measured up from the rectangle's bottom. A block of 52 centred in 100 has its top at 76,
  // leaving 24 above and below.
  float top = row == 0   ? settings.rectSize.y
              : row == 1 ? (settings.rectSize.y + blockHeight) * 0.5f
                         : blockHeight;
  if (!bake) return layout;

  int bakedSize = BakedSizeFor(size, settings.roundBakedSize);
  BakedAtlas& atlas = impl_->AtlasFor(bakedSize);
  // Maps baked pixels to layout pixels: size 18 baked at 20 gives 0.9.
  const float s = size / static_cast<float>(bakedSize);
  const bool snap = std::fabs(s - 1.0f) < 1e-4f;  // whole-pixel placement keeps 1:1 text sharp
  std::vector<std::pair<std::size_t, const BakedGlyph*>> placed;
  for (std::size_t li = 0; li < lines.size(); ++li) {
    const Line& line = lines[li];
    float baseline = top - ascent - lineStep * static_cast<float>(li);
    // Negative when a centred or right-aligned line is wider than the rectangle, so it then starts
    // left of it.
    float pen = column == 0 ? 0.0f : column == 1 ? (maxWidth - line.width) * 0.5f : maxWidth - line.width;
    if (snap) baseline = std::round(baseline);
    for (std::size_t k = line.begin; k < line.end; ++k) {
      const Item& item = items[k];
      if (k > line.begin) pen += item.kern;
      if (!IsSpace(item.c)) {
        const BakedGlyph& g = impl_->Bake(atlas, item.glyph);
        if (g.hasBitmap) {
          // Only the drawn position is rounded; pen keeps its fraction so that errors do not build
          // up along the line.
          float originX = snap ? std::round(pen) : pen;
          GlyphQuad quad;
          // Flips the box from y down to y up, so y1 gives the bottom edge. With baseline 20, y0 =
          // -10, y1 = 2 and s = 1, the quad spans 18 to 30.
          quad.min = {originX + static_cast<float>(g.x0) * s, baseline - static_cast<float>(g.y1) * s};
          quad.max = {originX + static_cast<float>(g.x1) * s, baseline - static_cast<float>(g.y0) * s};
          layout.quads.push_back(quad);
          placed.emplace_back(layout.quads.size() - 1, &g);
        }
      }
      pen += item.advance;
    }
  }
  // UVs last: baking may have grown the atlas into a bigger texture on the way.
  layout.atlas = atlas.texture;
  const glm::vec2 texel{1.0f / static_cast<float>(atlas.texture->width()),
                        1.0f / static_cast<float>(atlas.texture->height())};
  // A glyph 10 wide at atlasX 1 in a 256-wide atlas gets u from 1/256 to 11/256.
  for (const auto& [index, g] : placed) {
    GlyphQuad& quad = layout.quads[index];
    quad.uvMin = glm::vec2(g->atlasX, g->atlasY) * texel;
    quad.uvMax = glm::vec2(g->atlasX + g->x1 - g->x0, g->atlasY + g->y1 - g->y0) * texel;
  }
  return layout;
}

int Font::BakedSizeFor(float pixelSize, bool rounded) {
  int exact = std::clamp(static_cast<int>(std::lround(pixelSize)), MIN_BAKED_SIZE, MAX_BAKED_SIZE);
  if (!rounded) return exact;
  // Baked a little larger and scaled down, the glyphs stay crisp while they move.
  static constexpr int LADDER[] = {8,  10, 12, 14, 16, 20,  24,  28,  32, 40,
                                   48, 56, 64, 80, 96, 112, 128, 160, 200};
  // Relies on the ladder being in ascending order: 33 gives 40, anything up to 8 gives 8, and
  // sizes above 200 fall through to the maximum.
  for (int step : LADDER)
    if (step >= pixelSize) return step;
  return MAX_BAKED_SIZE;
}

int Font::atlasCount() const {
  return static_cast<int>(impl_->atlases.size());
}

std::size_t Font::atlasBytes() const {
  std::size_t bytes = 0;
  // Counts current textures only, not outgrown ones that layouts still hold.
  for (const auto& entry : impl_->atlases) bytes += entry.second.texture->pixels().size();
  return bytes;
}

void RegisterFontLoader(Resources& resources) {
  resources.RegisterAssetLoader<Font>(
      "font", [](const std::string& name, Resources& r) -> std::shared_ptr<Font> {
        // The name becomes part of a file path, so separators and parent references are refused.
        if (name.empty() || name.find('/') != std::string::npos || name.find("..") != std::string::npos)
          throw ContentError("font '" + name + "': not a font name");
        // The asset root is tried first, so a font there takes precedence over the build's copy.
        std::vector<std::string> candidates{r.AssetPath("fonts/" + name + ".ttf")};
        if (std::string(MILLINER_FONT_DIR).size() > 0)
          candidates.push_back(std::string(MILLINER_FONT_DIR) + "/" + name + ".ttf");
        for (const std::string& path : candidates) {
          std::ifstream in(path, std::ios::binary);
          // Only a file that cannot be opened passes on to the next candidate; one that opens but
          // fails to read is an error.
          if (!in) continue;
          in.seekg(0, std::ios::end);
          std::streamoff length = in.tellg();
          in.seekg(0, std::ios::beg);
          // A failed length query gives an empty buffer, and the stream check below then throws.
          // An empty file passes that check and is rejected by the Font constructor.
          std::vector<std::uint8_t> bytes(length > 0 ? static_cast<std::size_t>(length) : 0);
          if (!bytes.empty())
            in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
          if (!in) throw ContentError(path + ": cannot read the font file");
          return std::make_shared<Font>(name, std::move(bytes));
        }
        throw ContentError(candidates.front() + ": font file not found");
      });
}

}  // namespace engine
