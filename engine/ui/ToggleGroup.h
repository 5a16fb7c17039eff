// Makes its toggles exclusive: at most one is on. Whether a click may turn the last one
// off is `allowSwitchOff`; code may always turn toggles off. Membership is kept on both
// sides (Toggle::group and the group's list) and ends when either is destroyed.
#pragma once

#include <vector>

#include "engine/core/AuthoredData.h"
#include "engine/core/Component.h"

namespace engine::ui {

class Toggle;

class ToggleGroup : public Component {
 public:
  ~ToggleGroup() override;

  bool allowSwitchOff() const { return allowSwitchOff_; }
  void SetAllowSwitchOff(bool allow) { allowSwitchOff_ = allow; }

  // Same as toggle.SetGroup(this) / toggle.SetGroup(nullptr) when the toggle is a member.
  void RegisterToggle(Toggle& toggle);
  void UnregisterToggle(Toggle& toggle);
  // Makes `toggle` the one that is on: every other member is turned off, then `toggle` on,
  // each raising its onValueChanged when `sendCallback` and its state changed. Throws
  // std::invalid_argument if `toggle` is not a member.
  void NotifyToggleOn(Toggle& toggle, bool sendCallback = true);
  // Turns every member off, even when switching off is not allowed.
  void SetAllTogglesOff(bool sendCallback = true);
  bool AnyTogglesOn() const;
  // The members that are on (at most one unless they were set so without the group).
  std::vector<Toggle*> ActiveToggles() const;
  // Members in the order they joined.
  const std::vector<Toggle*>& toggles() const { return toggles_; }

  bool IsPassive() const override { return true; }

  static void Describe(FieldList<ToggleGroup>& f) { f.Add("allowSwitchOff", &ToggleGroup::allowSwitchOff_); }

 private:
  friend class Toggle;
  void Add(Toggle& toggle);
  void Remove(Toggle& toggle);
  void SwitchOthersOff(const Toggle& keep, bool notify);

  bool allowSwitchOff_ = false;
  std::vector<Toggle*> toggles_;
};

}  // namespace engine::ui
