// Names of the component and settings types that authored content may use, and how to
// make and read each. Every module registers its types explicitly at start-up (no
// static-initialisation tricks, which static libraries would drop). Other modules attach
// per-type hooks (dependency injection) through `injector`.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>

#include "engine/core/AuthoredData.h"
#include "engine/core/Component.h"

namespace engine {

struct ComponentType {
  std::string name;
  std::type_index type = typeid(void);
  std::function<std::unique_ptr<Component>()> create;
  std::function<void(Component&, const Json&, ReadContext&)> read;
  // Set by the dependency-injection glue: fills the component's injected members.
  std::function<void(Component&, void* context)> injector;
};

struct SettingsType {
  std::string name;
  std::type_index type = typeid(void);
  std::function<std::unique_ptr<SettingsObject>()> create;
  std::function<void(SettingsObject&, const Json&, ReadContext&)> read;
};

class TypeRegistry {
 public:
  template <class T>
  ComponentType& RegisterComponent(const std::string& name) {
    ComponentType entry;
    entry.name = name;
    entry.type = typeid(T);
    entry.create = [] { return std::make_unique<T>(); };
    entry.read = [](Component& c, const Json& j, ReadContext& ctx) {
      ReadFields(j, static_cast<T&>(c), ctx, {"type"});
    };
    return Add(std::move(entry));
  }

  template <class T>
  SettingsType& RegisterSettings(const std::string& name) {
    SettingsType entry;
    entry.name = name;
    entry.type = typeid(T);
    entry.create = [] { return std::make_unique<T>(); };
    entry.read = [](SettingsObject& s, const Json& j, ReadContext& ctx) {
      ReadFields(j, static_cast<T&>(s), ctx);
    };
    return Add(std::move(entry));
  }

  const ComponentType* FindComponent(const std::string& name) const;
  const ComponentType* FindComponent(std::type_index type) const;
  ComponentType* FindComponentMutable(std::type_index type);
  const SettingsType* FindSettings(const std::string& name) const;
  const SettingsType* FindSettings(std::type_index type) const;

 private:
  ComponentType& Add(ComponentType entry);
  SettingsType& Add(SettingsType entry);

  std::map<std::string, ComponentType> components_;
  std::map<std::type_index, std::string> componentNames_;
  std::map<std::string, SettingsType> settings_;
  std::map<std::type_index, std::string> settingsNames_;
};

}  // namespace engine
