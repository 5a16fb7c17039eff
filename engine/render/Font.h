// TrueType fonts (stb_truetype): glyph metrics and kerning, text layout into glyph quads,
// and one atlas texture per baked pixel size that grows as new characters are asked for.
// Owns the font file's bytes and its atlases; an atlas no layout holds any more is freed
// once a few such are kept. Knows nothing of UI components or GL.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Asset.h"
#include "engine/core/Fwd.h"
#include "engine/render/Texture.h"

namespace engine {

// Where a block of text sits in its rectangle, vertically then horizontally.
enum class TextAnchor {
  UpperLeft = 0,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

// One drawn character: a rectangle in pixels relative to the layout rectangle's
// bottom-left corner (y up) and the matching rectangle of the atlas (uv, v up).
struct GlyphQuad {
  glm::vec2 min{0.0f};
  glm::vec2 max{0.0f};
  glm::vec2 uvMin{0.0f};
  glm::vec2 uvMax{0.0f};
};

struct TextLayoutSettings {
  float pixelSize = 14.0f;   // em size in pixels
  glm::vec2 rectSize{0.0f};  // pixels; text is placed in a rectangle this big
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;          // break lines at spaces (inside words if a word is too long)
  float lineSpacing = 1.0f;  // multiple of the font's line height; below 0 counts as 0
  // Bake at the next size of a short ladder (BakedSizeFor) and scale the quads, for text
  // whose size on screen changes every frame (a scaling tween): a handful of atlases
  // instead of one per size passed through.
  bool roundBakedSize = false;
};

struct TextLayout {
  std::vector<GlyphQuad> quads;    // in text order; spaces and line breaks have none
  std::shared_ptr<Texture> atlas;  // RGB white, coverage in alpha, rows bottom first
  glm::vec2 size{0.0f};            // width of the widest line, height of the block (pixels)
  int lineCount = 0;
  bool fits = true;  // the whole block lies inside the rectangle
};

// UTF-8 to code points; every malformed sequence (stray continuation byte, overlong form,
// surrogate, value above U+10FFFF, truncated sequence) becomes one U+FFFD.
std::u32string DecodeUtf8(std::string_view text);

class Font : public Asset {
 public:
  // Throws ContentError naming `name` when the bytes are not a TrueType font.
  Font(std::string name, std::vector<std::uint8_t> fileBytes);
  ~Font() override;
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // The font named `name` from `resources`, registering the font loader on first use.
  static std::shared_ptr<Font> Load(Resources& resources, const std::string& name);

  // Lays out UTF-8 text and bakes the characters it uses into the atlas of that size.
  TextLayout Layout(std::string_view utf8, const TextLayoutSettings& settings);
  // The same placement without baking: size, line count and fit only (no quads, no atlas).
  TextLayout Measure(std::string_view utf8, const TextLayoutSettings& settings);

  // Vertical metrics at a pixel size, in pixels (descent is negative).
  float Ascent(float pixelSize) const;
  float Descent(float pixelSize) const;
  float LineHeight(float pixelSize) const;
  // Horizontal advance of one character and the kerning between two, in pixels.
  float Advance(char32_t codePoint, float pixelSize) const;
  float Kerning(char32_t left, char32_t right, float pixelSize) const;
  bool HasGlyph(char32_t codePoint) const;

  // Pixel sizes are baked as whole numbers in this range; larger text is scaled up.
  static constexpr int MIN_BAKED_SIZE = 1;
  static constexpr int MAX_BAKED_SIZE = 200;
  // Atlases that no layout holds any more, kept (most recently used first) for a size that
  // comes back; older ones are freed.
  static constexpr int SPARE_ATLASES = 4;
  // The whole pixel size `pixelSize` is baked at: its rounding, or with `rounded` the
  // smallest ladder size at or above it (steps of about a fifth).
  static int BakedSizeFor(float pixelSize, bool rounded);
  // Atlases held now (in use or spare) and the bytes of their pixels.
  int atlasCount() const;
  std::size_t atlasBytes() const;

 private:
  struct Impl;
  TextLayout Place(std::string_view utf8, const TextLayoutSettings& settings, bool bake);
  std::unique_ptr<Impl> impl_;
};

// Registers the font loader: a font named "X" is "fonts/X.ttf" under the asset root, or
// the build's copy of the system font of that name (DejaVuSans, DejaVuSans-Bold).
void RegisterFontLoader(Resources& resources);

}  // namespace engine
