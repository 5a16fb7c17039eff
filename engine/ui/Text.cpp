#include "engine/ui/Text.h"

#include <cmath>
#include <exception>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Resources.h"

namespace engine::ui {

void Text::SetText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  dirty_ = true;
}

void Text::SetFont(std::string fontName) {
  if (fontName == fontName_) return;
  fontName_ = std::move(fontName);
  dirty_ = true;
}

void Text::SetFontSize(float size) {
  fontSize_ = size;
  dirty_ = true;
}

void Text::SetAlignment(TextAnchor alignment) {
  alignment_ = alignment;
  dirty_ = true;
}

void Text::SetWrap(bool wrap) {
  wrap_ = wrap;
  dirty_ = true;
}

void Text::SetLineSpacing(float spacing) {
  lineSpacing_ = spacing;
  dirty_ = true;
}

void Text::SetBestFit(bool bestFit, float minSize, float maxSize) {
  bestFit_ = bestFit;
  minSize_ = minSize;
  maxSize_ = maxSize;
  dirty_ = true;
}

std::shared_ptr<Font> Text::font() {
  if (font_ && loadedFontName_ == fontName_) return font_;
  if (fontFailed_ && loadedFontName_ == fontName_) return nullptr;
  font_.reset();
  loadedFontName_ = fontName_;
  fontFailed_ = false;
  try {
    font_ = Font::Load(engine().resources(), fontName_);
  } catch (const std::exception& e) {
    fontFailed_ = true;
    Log::Error("Text '" + name() + "': " + e.what());
  }
  return font_;
}

float Text::PixelScale() const {
  float scale = std::fabs(transform().lossyScale().y);
  return scale > 1e-6f && std::isfinite(scale) ? scale : 1.0f;
}

glm::vec2 Text::RectSize() const {
  if (const auto* rect = dynamic_cast<const RectTransform*>(&transform())) return rect->rect().size;
  return glm::vec2(0.0f);
}

const TextLayout& Text::Layout() {
  Refresh();
  return layout_;
}

float Text::usedFontSize() {
  Refresh();
  return usedSize_;
}

void Text::Refresh() {
  glm::vec2 rectSize = RectSize();
  float scale = PixelScale();
  bool fontChanged = loadedFontName_ != fontName_;
  // A scale that moved since the last layout is taken as moving on (a tween): baked at a
  // rounded size until it holds still for a frame, then laid out again at its own size.
  bool isScaling = scale != laidOutScale_ && laidOutRect_.x >= 0.0f;
  bool isSettling = isRoundedLayout_ && scale == laidOutScale_;
  if (!dirty_ && !fontChanged && rectSize == laidOutRect_ && !isScaling && !isSettling) return;
  dirty_ = false;
  isRoundedLayout_ = isScaling;
  laidOutRect_ = rectSize;
  laidOutScale_ = scale;
  layout_ = TextLayout{};
  std::shared_ptr<Font> f = font();
  if (!f) return;

  // Laid out in screen pixels (the canvas's scale applied) so glyphs are baked at the size
  // they are shown, then brought back to the rectangle's units.
  TextLayoutSettings settings;
  settings.rectSize = rectSize * scale;
  settings.alignment = alignment_;
  settings.wrap = wrap_;
  settings.lineSpacing = lineSpacing_;
  settings.roundBakedSize = isRoundedLayout_;
  settings.pixelSize = fontSize_ * scale;
  if (bestFit_) {
    // Whole sizes by bisection: a smaller size fits at least as well (wrapping aside).
    int low = static_cast<int>(std::ceil(std::fmax(1.0f, minSize_)));
    int high = static_cast<int>(std::floor(std::fmax(static_cast<float>(low), maxSize_)));
    int best = low;
    while (low <= high) {
      int mid = low + (high - low) / 2;
      settings.pixelSize = static_cast<float>(mid) * scale;
      if (f->Measure(text_, settings).fits) {
        best = mid;
        low = mid + 1;
      } else {
        high = mid - 1;
      }
    }
    settings.pixelSize = static_cast<float>(best) * scale;
  }
  usedSize_ = settings.pixelSize / scale;
  layout_ = f->Layout(text_, settings);
  if (scale != 1.0f) {
    for (GlyphQuad& q : layout_.quads) {
      q.min /= scale;
      q.max /= scale;
    }
    layout_.size /= scale;
  }
}

}  // namespace engine::ui
