// Not API: the engine's lifecycle bookkeeping (registering and waking components, enabling
// and disabling them, destroying at once, scene roots), open only to the core's own object
// model. Game code reaches the same effects through GameObject, Component and Destroy().
#pragma once

#include "engine/core/Engine.h"

namespace engine::detail {

class ObjectBuilder;

class EngineLifecycle {
  friend class engine::Component;
  friend class engine::GameObject;
  friend class engine::SceneManager;
  friend class engine::Transform;
  friend class ObjectBuilder;

  static void RegisterComponent(Engine& engine, Component& component) { engine.RegisterComponent(component); }
  static void Awaken(Engine& engine, Component& component) { engine.Awaken(component); }
  static void EnableComponent(Engine& engine, Component& component) { engine.EnableComponent(component); }
  static void DisableComponent(Engine& engine, Component& component) { engine.DisableComponent(component); }
  static void DestroyNow(Engine& engine, GameObject& object) { engine.DestroyNow(object); }
  static void AttachRoot(Engine& engine, GameObject& object, Scene* scene) {
    engine.AttachRoot(object, scene);
  }
  static void DetachRoot(Engine& engine, GameObject& object) { engine.DetachRoot(object); }
};

}  // namespace engine::detail
