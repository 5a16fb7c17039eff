// A UI label: UTF-8 text in a TrueType font, placed in its RectTransform's rectangle with
// one of nine alignments, wrapped at spaces, optionally shrunk to fit (best fit). Owns the
// last layout and redoes it only when the text, the settings or the rectangle change.
// Drawing is the render device's: it reads Layout() and the colour.
#pragma once

#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/AuthoredData.h"
#include "engine/core/Component.h"
#include "engine/render/Font.h"
#include "engine/ui/EventHandlers.h"

namespace engine::ui {

class Text : public Component, public IRaycastTarget {
 public:
  const std::string& text() const { return text_; }
  void SetText(std::string text);
  // Asset name of the font ("DejaVuSans", "DejaVuSans-Bold").
  const std::string& fontName() const { return fontName_; }
  void SetFont(std::string fontName);
  // In the rectangle's units: pixels at the canvas's reference resolution.
  float fontSize() const { return fontSize_; }
  void SetFontSize(float size);
  glm::vec4 color() const { return color_; }
  void SetColor(glm::vec4 color) { color_ = color; }
  float alpha() const { return color_.a; }
  void SetAlpha(float a) { color_.a = a; }
  TextAnchor alignment() const { return alignment_; }
  void SetAlignment(TextAnchor alignment);
  bool wrap() const { return wrap_; }
  void SetWrap(bool wrap);
  // Multiple of the font's line height between baselines.
  float lineSpacing() const { return lineSpacing_; }
  void SetLineSpacing(float spacing);
  // Best fit: the largest whole size in [minSize, maxSize] at which the text fits the
  // rectangle, minSize when none does; fontSize is then ignored.
  bool bestFit() const { return bestFit_; }
  void SetBestFit(bool bestFit, float minSize, float maxSize);
  float minSize() const { return minSize_; }
  float maxSize() const { return maxSize_; }
  // State colour of a control using this label (white when none); not authored.
  glm::vec4 tint() const { return tint_; }
  void SetTint(glm::vec4 tint) { tint_ = tint; }
  glm::vec4 drawColor() const { return color_ * tint_; }
  bool raycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool isTarget) { raycastTarget_ = isTarget; }
  bool IsRaycastTarget() const override { return raycastTarget_; }

  // The font, loaded on first use; null (with one error line) when it cannot be loaded.
  std::shared_ptr<Font> font();
  // The glyph quads in the rectangle's units from its bottom-left corner (rect() of the
  // RectTransform; on screen: worldRect().min + quad x the canvas's scale) and their atlas,
  // baked at the size shown on screen so that scaled canvases keep sharp text.
  const TextLayout& Layout();
  // The size the last layout used: fontSize, or the one best fit chose.
  float usedFontSize();

  bool IsPassive() const override { return true; }

  static void Describe(FieldList<Text>& f) {
    f.Add("text", &Text::text_)
        .Add("font", &Text::fontName_)
        .Add("fontSize", &Text::fontSize_)
        .Add("color", &Text::color_)
        .Add("alignment", &Text::alignment_)
        .Add("wrap", &Text::wrap_)
        .Add("lineSpacing", &Text::lineSpacing_)
        .Add("bestFit", &Text::bestFit_)
        .Add("minSize", &Text::minSize_)
        .Add("maxSize", &Text::maxSize_)
        .Add("raycastTarget", &Text::raycastTarget_);
  }

 private:
  glm::vec2 RectSize() const;
  float PixelScale() const;  // screen pixels per unit of the rectangle
  void Refresh();

  std::string text_;
  std::string fontName_ = "DejaVuSans";
  float fontSize_ = 14.0f;  // pixels
  glm::vec4 color_{0.196f, 0.196f, 0.196f, 1.0f};
  glm::vec4 tint_{1.0f};
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  bool wrap_ = true;
  float lineSpacing_ = 1.0f;
  bool bestFit_ = false;
  float minSize_ = 10.0f;  // pixels
  float maxSize_ = 40.0f;  // pixels
  bool raycastTarget_ = true;

  // Layout cache: what it was made from.
  std::shared_ptr<Font> font_;
  std::string loadedFontName_;
  bool fontFailed_ = false;
  TextLayout layout_;
  float usedSize_ = 0.0f;
  bool dirty_ = true;
  glm::vec2 laidOutRect_{-1.0f};
  float laidOutScale_ = 1.0f;
  bool isRoundedLayout_ = false;  // the last layout was baked at a rounded size (scaling)
};

}  // namespace engine::ui
