// A clickable control: raises onClick when clicked while interactable, and tints its
// target graphic by state (normal, pressed while the pointer is down on it, disabled when
// not interactable). A click on a button that is not interactable is swallowed, not passed
// to the objects behind or above it.
#pragma once

#include "engine/core/AuthoredData.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/ColorBlock.h"
#include "engine/ui/EventHandlers.h"

namespace engine::ui {

class Button : public Component,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler {
 public:
  Event<> onClick;

  bool interactable() const { return interactable_; }
  void SetInteractable(bool interactable);
  Image* targetGraphic() const { return targetGraphic_; }
  void SetTargetGraphic(Image* graphic);
  const ColorBlock& colors() const { return colors_; }
  void SetColors(const ColorBlock& colors);
  bool isPressed() const { return isPressed_; }

  void OnPointerDown(PointerEventData& data) override;
  void OnPointerUp(PointerEventData& data) override;
  void OnPointerClick(PointerEventData& data) override;

  void Awake() override { RefreshTint(); }
  void OnEnable() override { RefreshTint(); }
  void OnDisable() override;
  bool IsPassive() const override { return true; }  // no per-frame work

  static void Describe(FieldList<Button>& f) {
    f.Add("interactable", &Button::interactable_)
        .Add("targetGraphic", &Button::targetGraphic_)
        .Add("colors", &Button::colors_);
  }

 private:
  void RefreshTint() { colors_.Apply(targetGraphic_, interactable_, isPressed_); }

  bool interactable_ = true;
  Image* targetGraphic_ = nullptr;
  ColorBlock colors_;
  bool isPressed_ = false;
};

}  // namespace engine::ui
