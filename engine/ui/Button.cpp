#include "engine/ui/Button.h"

#include "engine/ui/EventSystem.h"

namespace engine::ui {

void Button::SetInteractable(bool interactable) {
  interactable_ = interactable;
  if (!interactable_) isPressed_ = false;
  RefreshTint();
}

void Button::SetTargetGraphic(Image* graphic) {
  targetGraphic_ = graphic;
  RefreshTint();
}

void Button::SetColors(const ColorBlock& colors) {
  colors_ = colors;
  RefreshTint();
}

void Button::OnPointerDown(PointerEventData& /*data*/) {
  if (!interactable_) return;
  isPressed_ = true;
  RefreshTint();
}

void Button::OnPointerUp(PointerEventData& /*data*/) {
  isPressed_ = false;
  RefreshTint();
}

void Button::OnPointerClick(PointerEventData& /*data*/) {
  if (!interactable_ || !isActiveAndEnabled()) return;
  if (EventSystem* events = EventSystem::Of(engine())) events->onButtonClick.Invoke();
  onClick.Invoke();
}

void Button::OnDisable() {
  // Only state here: at teardown the graphics this refers to may be gone already (children
  // are destroyed first). OnEnable shows the state again.
  isPressed_ = false;
}

}  // namespace engine::ui
