// Creation methods for the scene-aware binding forms, used with FromMethod:
//   context.Bind<LevelsData>().FromMethod(FromResource<LevelsData>("LevelsData"), di::Injection::Skip);
//   context.Bind<TradeView>().FromMethod(FromHierarchy<TradeView>(), di::Injection::Skip).AsSingle();
// The scene is the one bound as engine::Scene in the asking context (each scene context binds
// its own). Components made here are injected with the binding's context before they wake.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/di/Context.h"
#include "engine/di/TypeName.h"

namespace engine::contexts {

// Injects every component of `root`'s subtree (inactive ones too) whose type has an injector.
void InjectTree(GameObject& root, di::Context& context);

// The settings object stored under resource `name`; every request yields that same object.
template <class T>
auto FromResource(std::string name) {
  return [name](di::Context& c) -> T* { return &c.Resolve<Engine>().resources().Load<T>(name); };
}

// The one component of type T in the context's scene, inactive objects included.
template <class T>
auto FromHierarchy() {
  return [](di::Context& c) -> T* {
    Scene& scene = c.Resolve<Scene>();
    T* found = scene.FindFirst<T>();
    if (found == nullptr)
      throw di::MissingBindingError("no " + di::TypeName<T>() + " in the hierarchy of scene '" +
                                    scene.name() + "' (context '" + c.Name() + "')");
    return found;
  };
}

// The component T of a new copy of the template stored under resource `name`.
template <class T>
auto FromTemplateCopy(std::string name) {
  return [name](di::Context& c) -> T* {
    Engine& engine = c.Resolve<Engine>();
    TemplateRef source = engine.resources().LoadTemplate(name);
    T* component = nullptr;
    engine.InstantiateInto(*source, &c.Resolve<Scene>(), nullptr, [&](GameObject& root) {
      component = root.GetComponentInChildren<T>(true);
      if (component == nullptr)
        throw di::MissingBindingError("template '" + name + "' has no " + di::TypeName<T>() + " (context '" +
                                      c.Name() + "')");
      InjectTree(root, c);
    });
    return component;
  };
}

// A new component T on a new, empty scene object in the context's scene.
template <class T>
auto FromNewObject() {
  return [](di::Context& c) -> T* {
    Engine& engine = c.Resolve<Engine>();
    GameObject& object = engine.CreateObject(di::TypeName<T>(), &c.Resolve<Scene>());
    object.SetActive(false);  // nothing wakes before injection
    T& component = object.AddComponent<T>();
    c.Inject(component);
    object.SetActive(true);
    return &component;
  };
}

}  // namespace engine::contexts
