/*
 * Keeps a number within a range and mirrors it in the anchors of a fill and a handle rectangle.
 * Value and range changes as well as pointer input end in Set, which constrains the value,
 * refreshes the visuals and then raises the event if the value differs. A pointer position becomes
 * a fraction of the track first and a value after that. The grab offset taken on a press applies
 * to the drag that follows.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/RectTransform.h"

namespace engine::ui {

void Slider::Awake() {
  // Assigned directly instead of through Set, so correcting the initial value raises no event.
  value_ = Constrain(value_);
  RefreshVisuals();
}

float Slider::Constrain(float value) const {
  // Sorted because std::clamp needs low <= high. A range from 10 to 0 therefore works and runs
  // backwards: a normalized 0.25 gives 7.5.
  float lo = std::min(minValue_, maxValue_);
  float hi = std::max(minValue_, maxValue_);
  value = std::clamp(value, lo, hi);
  return wholeNumbers_ ? std::round(value) : value;
}

void Slider::Set(float value, bool notify) {
  float constrained = Constrain(value);
  bool isChanged = constrained != value_;
  value_ = constrained;
  // Needed even for an unchanged value, since the range may have moved: 5 sits at 0.5 in 0 to 10
  // but at 0.25 in 0 to 20.
  RefreshVisuals();
  if (isChanged && notify) onValueChanged.Invoke(value_);
}

float Slider::normalizedValue() const {
  if (minValue_ == maxValue_) return 0.0f;
  return std::clamp((value_ - minValue_) / (maxValue_ - minValue_), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float normalized) {
  normalized = std::clamp(normalized, 0.0f, 1.0f);
  SetValue(minValue_ + (maxValue_ - minValue_) * normalized);
}

void Slider::SetMinValue(float minValue) {
  minValue_ = minValue;
  Set(value_, true);
}

void Slider::SetMaxValue(float maxValue) {
  maxValue_ = maxValue;
  Set(value_, true);
}

void Slider::SetWholeNumbers(bool wholeNumbers) {
  wholeNumbers_ = wholeNumbers;
  Set(value_, true);
}

void Slider::SetInteractable(bool interactable) {
  interactable_ = interactable;
  if (!interactable_) isPressed_ = false;
  RefreshVisuals();
}

void Slider::SetTargetGraphic(Image* graphic) {
  targetGraphic_ = graphic;
  RefreshVisuals();
}

void Slider::SetFillRect(RectTransform* rect) {
  fillRect_ = rect;
  RefreshVisuals();
}

void Slider::SetHandleRect(RectTransform* rect) {
  handleRect_ = rect;
  RefreshVisuals();
}

const RectTransform* Slider::Track() const {
  if (handleRect_ != nullptr)
    if (auto* parent = dynamic_cast<const RectTransform*>(handleRect_->parent())) return parent;
  if (fillRect_ != nullptr)
    if (auto* parent = dynamic_cast<const RectTransform*>(fillRect_->parent())) return parent;
  // Null when this object has no RectTransform either; SetFromPointer then leaves the value alone.
  return dynamic_cast<const RectTransform*>(&transform());
}

void Slider::SetFromPointer(glm::vec2 screen) {
  const RectTransform* track = Track();
  if (track == nullptr) return;
  Rect area = track->worldRect();
  if (area.size.x <= 0.0f) return;
  // With a track from 100, 200 wide, a pointer at 160 and a grab offset of 10, this is 50 / 200 =
  // 0.25. Positions beyond the ends are clamped by SetNormalizedValue.
  SetNormalizedValue((screen.x - grabOffset_ - area.min.x) / area.size.x);
}

void Slider::OnPointerDown(PointerEventData& data) {
  if (!interactable_ || !isActiveAndEnabled()) return;
  isPressed_ = true;
  grabOffset_ = 0.0f;
  if (handleRect_ != nullptr && handleRect_->worldRect().Contains(data.position)) {
    grabOffset_ = data.position.x - handleRect_->worldRect().center().x;  // keep the handle where it was
    // The value stays as it is on this path, so Set does not run and the pressed state has to be
    // shown here.
    RefreshVisuals();
  } else {
    SetFromPointer(data.position);
  }
}

void Slider::OnPointerUp(PointerEventData& /*data*/) {
  // Done without checking interactable_, so a release ends the press in either state.
  isPressed_ = false;
  RefreshVisuals();
}

void Slider::OnInitializePotentialDrag(PointerEventData& data) {
  data.useDragThreshold = false;  // the value follows the finger from its first movement
}

void Slider::OnDrag(PointerEventData& data) {
  if (!interactable_ || !isActiveAndEnabled()) return;
  SetFromPointer(data.position);
}

void Slider::OnDisable() {
  // Only state here: at teardown the graphics this refers to may be gone already (children
  // are destroyed first). OnEnable shows the state again.
  isPressed_ = false;
}

void Slider::RefreshVisuals() {
  colors_.Apply(targetGraphic_, interactable_, isPressed_);
  float t = normalizedValue();
  if (fillRect_ != nullptr) {
    fillRect_->SetAnchorMin({0.0f, fillRect_->anchorMin().y});
    fillRect_->SetAnchorMax({t, fillRect_->anchorMax().y});
  }
  if (handleRect_ != nullptr) {
    // Both x anchors meet at the value, so the handle moves without stretching, while the fill's
    // stay apart and stretch it. The y anchors are kept.
    handleRect_->SetAnchorMin({t, handleRect_->anchorMin().y});
    handleRect_->SetAnchorMax({t, handleRect_->anchorMax().y});
  }
}

}  // namespace engine::ui
