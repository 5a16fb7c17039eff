// A loaded scene: its name, its root objects in order, and the per-scene state other
// modules attach (the dependency context). The engine owns scenes and their objects.
#pragma once

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Fwd.h"

namespace engine {

class Scene {
 public:
  explicit Scene(std::string name) : name_(std::move(name)) {}

  const std::string& name() const { return name_; }
  const std::vector<GameObject*>& rootObjects() const { return roots_; }
  bool isLoaded() const { return isLoaded_; }

  // Every component of type T in the scene, inactive objects included, depth-first.
  template <class T>
  std::vector<T*> FindAll() const;
  template <class T>
  T* FindFirst() const {
    auto all = FindAll<T>();
    return all.empty() ? nullptr : all.front();
  }

  // Opaque per-scene data owned by another module (the scene's dependency context).
  std::shared_ptr<void> attachment;

 private:
  friend class Engine;
  friend class SceneManager;
  friend class GameObject;
  friend class Transform;
  std::string name_;
  std::vector<GameObject*> roots_;
  bool isLoaded_ = false;
};

}  // namespace engine

#include "engine/core/GameObject.h"

namespace engine {
template <class T>
std::vector<T*> Scene::FindAll() const {
  std::vector<T*> out;
  for (GameObject* root : roots_)
    for (T* c : root->GetComponentsInChildren<T>(true)) out.push_back(c);
  return out;
}
}  // namespace engine
