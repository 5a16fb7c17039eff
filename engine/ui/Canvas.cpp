#include "engine/ui/Canvas.h"

#include <algorithm>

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
  std::erase(Enabled(), this);
}

void Canvas::OnEnable() {
  if (std::find(Enabled().begin(), Enabled().end(), this) == Enabled().end()) Enabled().push_back(this);
}

void Canvas::OnDisable() {
  std::erase(Enabled(), this);
}

void Canvas::FitToScreen() {
  auto* rect = dynamic_cast<RectTransform*>(&transform());
  if (rect == nullptr || rect->parent() != nullptr) return;
  glm::vec2 screen = glm::vec2(engine().input().screenSize());
  rect->SetPivot({0.0f, 0.0f});
  rect->SetSizeDelta(screen);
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
