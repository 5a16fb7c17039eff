// An on/off control: a click while interactable flips it (raising onValueChanged), its
// graphic (a check mark) is shown only while on, and its target graphic is tinted by state
// like a button's. In a ToggleGroup, turning one on turns the others off, and a click does
// not turn off the group's last toggle unless the group allows switching off.
#pragma once

#include "engine/core/AuthoredData.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/ColorBlock.h"
#include "engine/ui/EventHandlers.h"

namespace engine::ui {

class ToggleGroup;

class Toggle : public Component,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler {
 public:
  ~Toggle() override;

  // Raised with the new state after every change through SetIsOn, a click or the group.
  Event<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  void SetIsOn(bool isOn) { Set(isOn, true); }
  void SetIsOnWithoutNotify(bool isOn) { Set(isOn, false); }

  ToggleGroup* group() const { return group_; }
  // Leaves the current group and joins `group` (none when null); joining while on turns the
  // group's other toggles off.
  void SetGroup(ToggleGroup* group) { JoinGroup(group, true); }

  bool interactable() const { return interactable_; }
  void SetInteractable(bool interactable);
  Image* targetGraphic() const { return targetGraphic_; }
  void SetTargetGraphic(Image* graphic);
  // Shown (tint alpha 1) while on, hidden (tint alpha 0) while off.
  Image* graphic() const { return graphic_; }
  void SetGraphic(Image* graphic);
  const ColorBlock& colors() const { return colors_; }
  void SetColors(const ColorBlock& colors);

  void OnPointerDown(PointerEventData& data) override;
  void OnPointerUp(PointerEventData& data) override;
  void OnPointerClick(PointerEventData& data) override;

  void Awake() override;
  void OnEnable() override { RefreshVisuals(); }
  void OnDisable() override;
  bool IsPassive() const override { return true; }  // no per-frame work

  static void Describe(FieldList<Toggle>& f) {
    f.Add("isOn", &Toggle::isOn_)
        .Add("interactable", &Toggle::interactable_)
        .Add("targetGraphic", &Toggle::targetGraphic_)
        .Add("graphic", &Toggle::graphic_)
        .Add("colors", &Toggle::colors_)
        .Add("group", &Toggle::group_);
  }

 private:
  friend class ToggleGroup;
  void Set(bool isOn, bool notify);
  void JoinGroup(ToggleGroup* group, bool notify);
  void RefreshVisuals();

  bool isOn_ = false;
  bool interactable_ = true;
  Image* targetGraphic_ = nullptr;
  Image* graphic_ = nullptr;
  ColorBlock colors_;
  ToggleGroup* group_ = nullptr;
  bool isPressed_ = false;
};

}  // namespace engine::ui
