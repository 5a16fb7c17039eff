// Base of everything attached to a scene object. The engine calls the lifecycle hooks:
// Awake once when the object first becomes active, OnEnable/OnDisable on every change of
// active-and-enabled, Start once before the first Update, Update/LateUpdate/FixedUpdate per
// frame, OnDestroy once. Routines started here stop when the object is deactivated or
// destroyed. A component never owns other scene objects.
#pragma once

#include <string>

#include "engine/core/Fwd.h"
#include "engine/core/Lifetime.h"

namespace engine {

class Routine;
class RoutineHandle;

class Component : public Lifetime {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  ~Component() override = default;

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;
  Engine& engine() const;
  const std::string& name() const;

  // Behaviour switch; a disabled component gets no Update and no routines.
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;

  template <class T>
  T* GetComponent() const;

  // Runs a routine owned by this component (see engine/async).
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle& handle);
  void StopAllRoutines();

  // Hooks, called by the engine only.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void FixedUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationFocus(bool /*hasFocus*/) {}
  virtual void OnApplicationPause(bool /*isPaused*/) {}

  // True for the engine's own kinds that never get per-frame calls (Transform, Image...).
  virtual bool IsPassive() const { return false; }

 private:
  friend class GameObject;
  friend class Engine;

  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable has run and OnDisable has not yet
  bool destroyed_ = false;
};

}  // namespace engine

// Component::GetComponent is defined there, once GameObject is complete.
#include "engine/core/GameObject.h"
