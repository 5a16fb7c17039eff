/*
 * Builds scene objects and turns changes of the active flag into lifecycle calls on a whole
 * subtree. SetActive stores the flag, then PropagateActivation works out the effective state from
 * the parent chain and hands the components to EngineLifecycle, an object's own before its
 * children's. While the root has no loaded scene, propagation does nothing.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Engine.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/detail/EngineLifecycle.h"

namespace engine {

GameObject::GameObject(Engine& engine, std::string name, bool isRect)
    : engine_(&engine), name_(std::move(name)) {
  std::unique_ptr<Transform> transform;
  if (isRect)
    transform = std::make_unique<RectTransform>();
  else
    transform = std::make_unique<Transform>();
  // Taken before the move below empties the pointer; components_ then owns the transform as its
  // first element.
  transform_ = transform.get();
  AddComponent(std::move(transform));
}

GameObject::~GameObject() = default;

const std::vector<Transform*>& GameObject::ChildrenOf(const Transform& transform) {
  return transform.children();
}
GameObject& GameObject::ObjectOf(const Transform& transform) {
  return transform.gameObject();
}

bool GameObject::activeInHierarchy() const {
  if (!activeSelf_) return false;
  Transform* parent = transform_->parent();
  return parent == nullptr || parent->gameObject().activeInHierarchy();
}

Scene* GameObject::scene() const {
  const Transform& root = const_cast<Transform&>(*transform_).root();
  // Only the root's field is read, so a whole subtree shares one scene.
  return root.gameObject().rootScene_;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  PropagateActivation();
}

Component& GameObject::AddComponent(std::unique_ptr<Component> component) {
  Component& ref = *component;
  // The owner pointer and list entry are set before registration, so the engine receives a
  // component already attached to its object.
  ref.gameObject_ = this;
  components_.push_back(std::move(component));
  detail::EngineLifecycle::RegisterComponent(*engine_, ref);
  return ref;
}

void GameObject::PropagateActivation() {
  if (destroyed_) return;
  // An inactive ancestor wins: SetActive(true) under a switched-off parent yields false here, so
  // the components take the disable branch.
  bool active = activeInHierarchy();
  Scene* owner = scene();
  if (owner == nullptr || !owner->isLoaded()) return;  // lifecycle starts when the scene is loaded
  // Snapshot: hooks may add components.
  std::vector<Component*> list;
  for (auto& c : components_) list.push_back(c.get());
  for (Component* c : list) {
    if (active) {
      // A hook may deactivate the object (a view hiding itself in Awake): from then on the
      // rest of it stays asleep, and the nested deactivation has already disabled the rest.
      if (!activeInHierarchy()) return;
      detail::EngineLifecycle::Awaken(*engine_, *c);
      if (c->enabled() && activeInHierarchy()) detail::EngineLifecycle::EnableComponent(*engine_, *c);
    } else {
      detail::EngineLifecycle::DisableComponent(*engine_, *c);
    }
  }
  std::vector<Transform*> children = transform_->children();
  for (Transform* child : children) {
    if (active && !activeInHierarchy()) return;
    // A child whose own flag is off stays inactive whatever its ancestors do, so its branch is
    // skipped.
    if (child->gameObject().activeSelf()) child->gameObject().PropagateActivation();
  }
}

}  // namespace engine
