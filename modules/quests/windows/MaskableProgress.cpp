/*
 * Scales the filler and writes its percentage from a frame size kept between draws, which is read
 * at enable and again while it is still near zero.
 */
#include "modules/quests/windows/MaskableProgress.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace VarnelCommon::Quest::Scripts {

std::string FormatPercent(float percent) {
  // 12.34 becomes 12.3 and prints "12.3%"; 12.04 becomes 12.0, which equals its floor, and prints
  // "12%".
  double rounded = std::round(static_cast<double>(percent) * 10.0) / 10.0;
  char text[32];
  if (rounded == std::floor(rounded))
    std::snprintf(text, sizeof text, "%.0f%%", rounded);
  else
    std::snprintf(text, sizeof text, "%.1f%%", rounded);
  return text;
}

void MaskableProgress::OnEnable() {
  RememberSize();
}

void MaskableProgress::RememberSize() {
  if (Original == nullptr) return;
  glm::vec2 size = Original->rect().size;
  _width = size.x;
  _height = size.y;
}

void MaskableProgress::DrawProgress(float p) {
  // A width under 0.1 counts as not measured yet, so the frame is read again before it scales the
  // filler.
  if (std::fabs(_width) < 0.1f) RememberSize();
  // A NaN would pass through the clamp below and reach both the filler and the label.
  if (!std::isfinite(p)) p = 0.0f;
  if (Filler != nullptr) Filler->SetSize({_width * p, _height});
  DrawLabel(FormatPercent(std::clamp(p * 100.0f, 0.0f, 100.0f)));
}

void MaskableProgress::DrawLabel(const std::string& text) {
  if (ScoreLabel != nullptr) ScoreLabel->SetText(text);
}

void NumberedPanel::Draw(int score) {
  if (_scoreLabel != nullptr) _scoreLabel->SetText(std::to_string(score));
}

}  // namespace VarnelCommon::Quest::Scripts
