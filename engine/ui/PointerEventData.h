// What the event system tells a handler about the pointer it follows. One instance lives
// for one press (down to up); handlers get it by reference and must not keep it. Positions
// are screen pixels, origin bottom-left.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Fwd.h"

namespace engine::ui {

struct PointerEventData {
  int pointerId = 0;              // the touch's finger id (0 is the mouse or the first finger)
  glm::vec2 position{0.0f};       // now
  glm::vec2 delta{0.0f};          // since the previous event of this press
  glm::vec2 pressPosition{0.0f};  // where the press began
  // Raycast hits at the press and at `position` (null for none); valid during the call only.
  GameObject* pressTarget = nullptr;
  GameObject* currentTarget = nullptr;
  bool isDragging = false;
  // Cleared by a potential-drag handler that wants drags from the first movement (sliders).
  bool useDragThreshold = true;
  // Set by a handler that consumed the event; reset before each call.
  bool isUsed = false;

  void Use() { isUsed = true; }
};

}  // namespace engine::ui
