// A scene object: name, tag, layer, active flag, its transform and its components.
// The engine owns every scene object; a scene lists its root objects. Destroying is
// deferred to the end of the frame so that lists being walked stay valid.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fwd.h"
#include "engine/core/Lifetime.h"

namespace engine {

class GameObject : public Lifetime {
 public:
  // Made by Engine::CreateObject; `isRect` gives the object a UI rectangle transform.
  GameObject(Engine& engine, std::string name, bool isRect);
  ~GameObject() override;
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(const std::string& tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void SetActive(bool active);

  Transform& transform() const { return *transform_; }
  Engine& engine() const { return *engine_; }
  // The scene of the root object; nullptr only while being built.
  Scene* scene() const;
  bool isDestroyed() const { return destroyed_; }

  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    AddComponent(std::move(component));
    return ref;
  }
  Component& AddComponent(std::unique_ptr<Component> component);

  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  // Depth-first over this object and its descendants, in sibling order.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class Engine;
  friend class SceneManager;
  friend class Transform;
  // Let the templates above walk children without needing Transform's definition.
  static const std::vector<Transform*>& ChildrenOf(const Transform& transform);
  static GameObject& ObjectOf(const Transform& transform);
  // Runs Awake/OnEnable or OnDisable on this subtree after an activation change.
  void PropagateActivation();

  Engine* engine_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool destroyed_ = false;
  Scene* rootScene_ = nullptr;  // set on root objects
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine

namespace engine {

template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy()) return nullptr;
  if (T* own = GetComponent<T>()) return own;
  for (Transform* child : ChildrenOf(*transform_))
    if (T* found = ObjectOf(*child).GetComponentInChildren<T>(includeInactive)) return found;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  if (!includeInactive && !activeInHierarchy()) return out;
  for (T* own : GetComponents<T>()) out.push_back(own);
  for (Transform* child : ChildrenOf(*transform_))
    for (T* found : ObjectOf(*child).GetComponentsInChildren<T>(includeInactive)) out.push_back(found);
  return out;
}

}  // namespace engine

// Users of scene objects nearly always need their transform.
#include "engine/core/Transform.h"
