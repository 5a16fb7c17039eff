#include "engine/ui/Canvas.h"

#include "engine/core/Engine.h"
#include "engine/core/RectTransform.h"

namespace engine::ui {

void Canvas::FitToScreen() {
  auto* rect = dynamic_cast<RectTransform*>(&transform());
  if (rect == nullptr || rect->parent() != nullptr) return;
  glm::vec2 screen = glm::vec2(engine().input().screenSize());
  rect->SetPivot({0.0f, 0.0f});
  rect->SetSizeDelta(screen);
  rect->SetLocalPosition({0.0f, 0.0f, 0.0f});
}

}  // namespace engine::ui
