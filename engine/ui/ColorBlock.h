// State colours of a control's target graphic (buttons, toggles, sliders) and how a
// control applies them: the graphic's tint becomes the colour of the control's state at
// once (no cross-fade). Depends on core and Image.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/AuthoredData.h"
#include "engine/ui/Image.h"

namespace engine::ui {

struct ColorBlock {
  glm::vec4 normalColor{1.0f};
  glm::vec4 pressedColor{0.784f, 0.784f, 0.784f, 1.0f};
  glm::vec4 disabledColor{0.784f, 0.784f, 0.784f, 0.5f};

  glm::vec4 For(bool isInteractable, bool isPressed) const {
    if (!isInteractable) return disabledColor;
    return isPressed ? pressedColor : normalColor;
  }
  // Tints `graphic` (when there is one) for the state.
  void Apply(Image* graphic, bool isInteractable, bool isPressed) const {
    if (graphic != nullptr) graphic->SetTint(For(isInteractable, isPressed));
  }

  static void Describe(FieldList<ColorBlock>& f) {
    f.Add("normalColor", &ColorBlock::normalColor)
        .Add("pressedColor", &ColorBlock::pressedColor)
        .Add("disabledColor", &ColorBlock::disabledColor);
  }
};

}  // namespace engine::ui
