/*
 * Files component and settings types under their names, with a second map from C++ type to name. A
 * lookup by type goes through the name to the stored entry, so both routes reach the same one.
 * Looking up an unknown name or type gives null, while adding a name twice throws.
 */
#include "engine/core/TypeRegistry.h"

#include <stdexcept>

namespace engine {

ComponentType& TypeRegistry::Add(ComponentType entry) {
  if (components_.count(entry.name) != 0)
    throw std::logic_error("component type registered twice: " + entry.name);
  componentNames_[entry.type] = entry.name;
  std::string name = entry.name;
  // std::map does not move its entries, so the returned reference stays good as more types are
  // added.
  return components_[name] = std::move(entry);
}

SettingsType& TypeRegistry::Add(SettingsType entry) {
  if (settings_.count(entry.name) != 0)
    throw std::logic_error("settings type registered twice: " + entry.name);
  settingsNames_[entry.type] = entry.name;
  std::string name = entry.name;
  return settings_[name] = std::move(entry);
}

const ComponentType* TypeRegistry::FindComponent(const std::string& name) const {
  auto it = components_.find(name);
  return it == components_.end() ? nullptr : &it->second;
}

const ComponentType* TypeRegistry::FindComponent(std::type_index type) const {
  auto it = componentNames_.find(type);
  return it == componentNames_.end() ? nullptr : FindComponent(it->second);
}

// Leave the entry's name and type alone through this pointer: the maps are keyed by them.
ComponentType* TypeRegistry::FindComponentMutable(std::type_index type) {
  auto it = componentNames_.find(type);
  return it == componentNames_.end() ? nullptr : &components_.at(it->second);
}

const SettingsType* TypeRegistry::FindSettings(const std::string& name) const {
  auto it = settings_.find(name);
  return it == settings_.end() ? nullptr : &it->second;
}

const SettingsType* TypeRegistry::FindSettings(std::type_index type) const {
  auto it = settingsNames_.find(type);
  return it == settingsNames_.end() ? nullptr : FindSettings(it->second);
}

}  // namespace engine
