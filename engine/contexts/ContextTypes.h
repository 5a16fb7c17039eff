// Registration of component types whose members the contexts inject.
#pragma once

#include <string>

#include "engine/core/TypeRegistry.h"
#include "engine/di/Context.h"

namespace engine::contexts {

// Registers T for authored content and lets scene contexts run its Construct/Inject method.
template <class T>
ComponentType& RegisterComponent(TypeRegistry& types, const std::string& name) {
  ComponentType& entry = types.RegisterComponent<T>(name);
  entry.injector = [](Component& component, void* context) {
    di::MakeInjector<T>()(static_cast<void*>(static_cast<T*>(&component)),
                          *static_cast<di::Context*>(context));
  };
  return entry;
}

// The SceneContext marker itself.
void RegisterContextTypes(TypeRegistry& types);

}  // namespace engine::contexts
