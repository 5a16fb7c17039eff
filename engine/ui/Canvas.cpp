/*
 * Fits root canvases to the screen and keeps the shared list of enabled ones. Enabling appends a
 * canvas; disabling or destruction erases it. Each fit derives a scale from the current screen
 * size, then rewrites the rectangle, so repeating it is harmless.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/RectTransform.h"

namespace engine::ui {
namespace {

// Enabled canvases of every live engine, in enabling order; a handful at most.
std::vector<Canvas*>& Enabled() {
  static std::vector<Canvas*> canvases;
  return canvases;
}

}  // namespace

Canvas::~Canvas() {
  // No-op if OnDisable already removed it; otherwise prevents a dangling pointer in the list.
  std::erase(Enabled(), this);
}

void Canvas::OnEnable() {
  if (std::find(Enabled().begin(), Enabled().end(), this) == Enabled().end()) Enabled().push_back(this);
}

void Canvas::OnDisable() {
  std::erase(Enabled(), this);
}

float Canvas::ScaleFor(glm::vec2 screen) const {
  if (referenceResolution_.x <= 0.0f || referenceResolution_.y <= 0.0f || screen.x <= 0.0f ||
      screen.y <= 0.0f)
    return 1.0f;
  // Blends the width and height ratios in log space, so halving and doubling weigh the same.
  float byWidth = std::log(screen.x / referenceResolution_.x);
  float byHeight = std::log(screen.y / referenceResolution_.y);
  float m = std::clamp(matchWidthOrHeight_, 0.0f, 1.0f);
  // With twice the reference width, half its height and m = 0.5, the logs cancel and the scale is
  // 1.
  return std::exp(byWidth + (byHeight - byWidth) * m);
}

void Canvas::FitToScreen() {
  auto* rect = dynamic_cast<RectTransform*>(&transform());
  // Nested canvases keep their own layout.
  if (rect == nullptr || rect->parent() != nullptr) return;
  glm::vec2 screen = glm::vec2(engine().input().screenSize());
  float scale = ScaleFor(screen);
  rect->SetPivot({0.0f, 0.0f});
  // Size times scale equals the screen: 1920 pixels at scale 2 gives 960 units.
  rect->SetSizeDelta(screen / scale);
  rect->SetLocalScale({scale, scale, 1.0f});
  rect->SetLocalPosition({0.0f, 0.0f, 0.0f});
}

void Canvas::ForceUpdateCanvases(Engine& engine) {
  for (Canvas* canvas : EnabledCanvases(engine)) canvas->FitToScreen();
}

std::vector<Canvas*> Canvas::EnabledCanvases(const Engine& engine) {
  std::vector<Canvas*> out;
  for (Canvas* canvas : Enabled())
    if (&canvas->engine() == &engine) out.push_back(canvas);
  return out;
}

}  // namespace engine::ui
