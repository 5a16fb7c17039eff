// A left-to-right value control over [minValue, maxValue]: the value is kept in range (and
// whole when wholeNumbers), the fill rectangle spans its parent from the left edge to the
// value and the handle sits at the value (both by their anchors). While interactable, a
// press on the track sets the value at the pointer, a press on the handle grabs it where it
// was touched, and dragging moves the value with the pointer.
#pragma once

#include "engine/core/AuthoredData.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Fwd.h"
#include "engine/ui/ColorBlock.h"
#include "engine/ui/EventHandlers.h"

namespace engine::ui {

class Slider : public Component,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IInitializePotentialDragHandler,
               public IDragHandler {
 public:
  // Raised with the new value whenever it changes, except through SetValueWithoutNotify.
  Event<float> onValueChanged;

  float value() const { return value_; }
  void SetValue(float value) { Set(value, true); }
  void SetValueWithoutNotify(float value) { Set(value, false); }
  // 0 at minValue, 1 at maxValue (0 when the range is empty).
  float normalizedValue() const;
  void SetNormalizedValue(float normalized);

  // Changing the range or wholeNumbers brings the value back into it, raising onValueChanged
  // if that changes it.
  float minValue() const { return minValue_; }
  void SetMinValue(float minValue);
  float maxValue() const { return maxValue_; }
  void SetMaxValue(float maxValue);
  bool wholeNumbers() const { return wholeNumbers_; }
  void SetWholeNumbers(bool wholeNumbers);

  bool interactable() const { return interactable_; }
  void SetInteractable(bool interactable);
  Image* targetGraphic() const { return targetGraphic_; }
  void SetTargetGraphic(Image* graphic);
  const ColorBlock& colors() const { return colors_; }
  RectTransform* fillRect() const { return fillRect_; }
  void SetFillRect(RectTransform* rect);
  RectTransform* handleRect() const { return handleRect_; }
  void SetHandleRect(RectTransform* rect);

  void OnPointerDown(PointerEventData& data) override;
  void OnPointerUp(PointerEventData& data) override;
  void OnInitializePotentialDrag(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;

  void Awake() override;
  void OnEnable() override { RefreshVisuals(); }
  void OnDisable() override;
  bool IsPassive() const override { return true; }  // no per-frame work

  static void Describe(FieldList<Slider>& f) {
    f.Add("minValue", &Slider::minValue_)
        .Add("maxValue", &Slider::maxValue_)
        .Add("wholeNumbers", &Slider::wholeNumbers_)
        .Add("value", &Slider::value_)
        .Add("interactable", &Slider::interactable_)
        .Add("targetGraphic", &Slider::targetGraphic_)
        .Add("colors", &Slider::colors_)
        .Add("fillRect", &Slider::fillRect_)
        .Add("handleRect", &Slider::handleRect_);
  }

 private:
  void Set(float value, bool notify);
  float Constrain(float value) const;
  // The rectangle pointer positions map onto: the handle's parent, else the fill's, else ours.
  const RectTransform* Track() const;
  void SetFromPointer(glm::vec2 screen);
  void RefreshVisuals();

  float minValue_ = 0.0f;
  float maxValue_ = 1.0f;
  bool wholeNumbers_ = false;
  float value_ = 0.0f;
  bool interactable_ = true;
  Image* targetGraphic_ = nullptr;
  ColorBlock colors_;
  RectTransform* fillRect_ = nullptr;
  RectTransform* handleRect_ = nullptr;
  bool isPressed_ = false;
  float grabOffset_ = 0.0f;  // pixels from the handle's centre to where it was grabbed
};

}  // namespace engine::ui
