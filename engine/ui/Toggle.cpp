#include "engine/ui/Toggle.h"

#include "engine/ui/EventSystem.h"
#include "engine/ui/ToggleGroup.h"

namespace engine::ui {

Toggle::~Toggle() {
  if (group_ != nullptr) group_->Remove(*this);
}

void Toggle::Awake() {
  // An authored group is joined quietly: nothing should react while content loads.
  ToggleGroup* authored = group_;
  group_ = nullptr;
  JoinGroup(authored, false);
  RefreshVisuals();
}

void Toggle::Set(bool isOn, bool notify) {
  if (isOn == isOn_) return;
  isOn_ = isOn;
  RefreshVisuals();
  if (isOn_ && group_ != nullptr) group_->SwitchOthersOff(*this, notify);
  if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::JoinGroup(ToggleGroup* group, bool notify) {
  if (group == group_) return;
  if (group_ != nullptr) group_->Remove(*this);
  group_ = group;
  if (group_ == nullptr) return;
  group_->Add(*this);
  if (isOn_) group_->SwitchOthersOff(*this, notify);
}

void Toggle::SetInteractable(bool interactable) {
  interactable_ = interactable;
  if (!interactable_) isPressed_ = false;
  RefreshVisuals();
}

void Toggle::SetTargetGraphic(Image* graphic) {
  targetGraphic_ = graphic;
  RefreshVisuals();
}

void Toggle::SetGraphic(Image* graphic) {
  graphic_ = graphic;
  RefreshVisuals();
}

void Toggle::SetColors(const ColorBlock& colors) {
  colors_ = colors;
  RefreshVisuals();
}

void Toggle::OnPointerDown(PointerEventData& /*data*/) {
  if (!interactable_) return;
  isPressed_ = true;
  RefreshVisuals();
}

void Toggle::OnPointerUp(PointerEventData& /*data*/) {
  isPressed_ = false;
  RefreshVisuals();
}

void Toggle::OnPointerClick(PointerEventData& /*data*/) {
  if (!interactable_ || !isActiveAndEnabled()) return;
  if (isOn_ && group_ != nullptr && !group_->allowSwitchOff()) return;
  if (EventSystem* events = EventSystem::Of(engine())) events->onButtonClick.Invoke();
  SetIsOn(!isOn_);
}

void Toggle::OnDisable() {
  // Only state here: at teardown the graphics this refers to may be gone already (children
  // are destroyed first). OnEnable shows the state again.
  isPressed_ = false;
}

void Toggle::RefreshVisuals() {
  colors_.Apply(targetGraphic_, interactable_, isPressed_);
  if (graphic_ != nullptr) graphic_->SetTint({1.0f, 1.0f, 1.0f, isOn_ ? 1.0f : 0.0f});
}

}  // namespace engine::ui
