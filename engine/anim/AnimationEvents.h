// Methods a component type lets animation events call by name. A component that clips
// may call implements IAnimationEventReceiver and hands back one static MethodTable:
//
//   const anim::MethodTable& AnimationMethods() const override {
//     static const auto table = anim::MethodTable::Of<CameraMover>(
//         {{"EnableHud", &CameraMover::EnableHud}, {"DisableHud", &CameraMover::DisableHud}});
//     return table;
//   }
//
// An event calls the method on every component of the animator's object that lists it.
// Depends on core only.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"

namespace engine::anim {

class MethodTable {
 public:
  using Entry = std::pair<std::string, std::function<void(Component&)>>;

  MethodTable() = default;
  explicit MethodTable(std::vector<Entry> entries) : entries_(std::move(entries)) {}

  // A table of T's methods without arguments, by the names events use.
  template <class T>
  static MethodTable Of(std::initializer_list<std::pair<const char*, void (T::*)()>> methods) {
    std::vector<Entry> entries;
    for (const auto& entry : methods) {
      void (T::*method)() = entry.second;
      entries.emplace_back(entry.first, [method](Component& c) { (dynamic_cast<T&>(c).*method)(); });
    }
    return MethodTable(std::move(entries));
  }

  bool Has(const std::string& name) const { return Find(name) != nullptr; }
  // Calls `name` on `receiver` (a component of the table's type); false if not listed.
  bool Invoke(const std::string& name, Component& receiver) const;

 private:
  const Entry* Find(const std::string& name) const;

  std::vector<Entry> entries_;
};

class IAnimationEventReceiver {
 public:
  virtual ~IAnimationEventReceiver() = default;
  virtual const MethodTable& AnimationMethods() const = 0;
};

}  // namespace engine::anim
