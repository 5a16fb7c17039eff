/*
 * Keeps a list of toggles and switches the others off when one comes on. Membership is held on
 * both sides, here and in each toggle's group_, and Toggle::JoinGroup keeps the two in step
 * through Add and Remove. Neither side owns the other; each destructor unlinks itself.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>
#include <stdexcept>

#include "engine/ui/Toggle.h"

namespace engine::ui {

ToggleGroup::~ToggleGroup() {
  // Written directly, because SetGroup would call Remove and change the list during this loop.
  for (Toggle* toggle : toggles_) toggle->group_ = nullptr;
}

void ToggleGroup::RegisterToggle(Toggle& toggle) {
  toggle.SetGroup(this);
}

void ToggleGroup::UnregisterToggle(Toggle& toggle) {
  if (toggle.group() == this) toggle.SetGroup(nullptr);
}

void ToggleGroup::Add(Toggle& toggle) {
  if (std::find(toggles_.begin(), toggles_.end(), &toggle) == toggles_.end()) toggles_.push_back(&toggle);
}

void ToggleGroup::Remove(Toggle& toggle) {
  std::erase(toggles_, &toggle);
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool sendCallback) {
  if (toggle.group() != this)
    throw std::invalid_argument("toggle '" + toggle.name() + "' is not in the toggle group '" + name() + "'");
  // Needed for a toggle that is already on, as Set then returns before switching the others off.
  SwitchOthersOff(toggle, sendCallback);
  toggle.Set(true, sendCallback);
}

void ToggleGroup::SwitchOthersOff(const Toggle& keep, bool notify) {
  // A listener may change the membership; walk a copy and skip those that left.
  std::vector<Toggle*> members = toggles_;
  for (Toggle* toggle : members) {
    if (toggle == &keep || std::find(toggles_.begin(), toggles_.end(), toggle) == toggles_.end()) continue;
    // Set calls back into SwitchOthersOff only when turning on, so this does not recurse.
    toggle->Set(false, notify);
  }
}

// Does not consult allowSwitchOff, which Toggle checks on a click.
void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
  std::vector<Toggle*> members = toggles_;
  for (Toggle* toggle : members)
    if (std::find(toggles_.begin(), toggles_.end(), toggle) != toggles_.end())
      toggle->Set(false, sendCallback);
}

bool ToggleGroup::AnyTogglesOn() const {
  return std::any_of(toggles_.begin(), toggles_.end(), [](const Toggle* t) { return t->isOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> out;
  for (Toggle* toggle : toggles_)
    if (toggle->isOn()) out.push_back(toggle);
  return out;
}

}  // namespace engine::ui
