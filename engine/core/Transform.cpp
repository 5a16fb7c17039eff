/*
 * Keeps the parent and child links of scene objects and turns local poses into world ones. World
 * matrices are worked out on demand, each from its parent's, and kept until Invalidate drops them
 * down the subtree, so a change to a local pose or a parent link must be followed by that call.
 * Positions go through the matrices, while rotation and scale are multiplied up the parent chain.
 * The world setters convert into the parent's space and store a local value.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/euler_angles.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/detail/EngineLifecycle.h"

namespace engine {

Transform::~Transform() {
  // Children are destroyed by the engine before their parent; only detach here.
  for (Transform* child : children_) {
    child->parent_ = nullptr;
    child->Invalidate();
  }
  if (parent_ != nullptr) std::erase(parent_->children_, this);
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<std::size_t>(index)];
}

int Transform::GetSiblingIndex() const {
  if (parent_ == nullptr) {
    Scene* scene = gameObject().scene();
    if (scene == nullptr) return 0;
    const auto& roots = scene->rootObjects();
    auto it = std::find(roots.begin(), roots.end(), &gameObject());
    return it == roots.end() ? 0 : static_cast<int>(it - roots.begin());
  }
  auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
  return static_cast<int>(it - parent_->children_.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (parent_ == nullptr) return;
  auto& siblings = parent_->children_;
  std::erase(siblings, this);
  // Clamped after the removal, so the index counts the other siblings: with three children,
  // SetAsLastSibling passes 3, two remain, and 2 appends at the end.
  index = std::clamp(index, 0, static_cast<int>(siblings.size()));
  siblings.insert(siblings.begin() + index, this);
}

void Transform::SetAsLastSibling() {
  SetSiblingIndex(parent_ == nullptr ? 0 : parent_->childCount());
}

Transform* Transform::Find(const std::string& path) const {
  auto slash = path.find('/');
  std::string head = path.substr(0, slash);
  for (Transform* child : children_) {
    if (child->gameObject().name() != head) continue;
    if (slash == std::string::npos) return child;
    // A failed match goes on to the next child of the same name: for "a/b", a first "a" without a
    // "b" does not hide a second one that has it.
    if (Transform* found = child->Find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_ != nullptr) t = t->parent_;
  return *t;
}

bool Transform::IsChildOf(const Transform& other) const {
  for (const Transform* t = this; t != nullptr; t = t->parent_)
    if (t == &other) return true;
  return false;
}

void Transform::DetachFromParent() {
  if (parent_ != nullptr) std::erase(parent_->children_, this);
  parent_ = nullptr;
  Invalidate();
}

void Transform::Invalidate() const {
  if (!hasWorld_ && !hasInverse_) return;  // nothing below keeps one either
  ++keptMatrixDrops_;
  hasWorld_ = false;
  hasInverse_ = false;
  for (const Transform* child : children_) child->Invalidate();
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  if (parent != nullptr && parent->IsChildOf(*this)) return;  // would make a cycle
  // The world pose is read before the links change; afterwards it would be worked out against the
  // new parent.
  glm::vec3 worldPos = position();
  glm::quat worldRot = rotation();
  glm::vec3 worldScale = lossyScale();
  Engine& eng = engine();
  Scene* scene = gameObject().scene();
  bool wasActive = gameObject().activeInHierarchy();
  if (parent_ == nullptr) detail::EngineLifecycle::DetachRoot(eng, gameObject());
  DetachFromParent();
  if (parent != nullptr) {
    parent_ = parent;
    parent->children_.push_back(this);
    Invalidate();
  } else {
    detail::EngineLifecycle::AttachRoot(eng, gameObject(), scene);
  }
  if (worldPositionStays) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    glm::vec3 parentScale = parent != nullptr ? parent->lossyScale() : glm::vec3(1.0f);
    // Divides by the parent's size and puts its sign back: world 6 under parent -2 gives 6 / 2 *
    // -1 = -3. The floor of 1e-6 avoids dividing by zero; a zero parent axis gives 0.
    SetLocalScale(worldScale / glm::max(glm::abs(parentScale), glm::vec3(1e-6f)) * glm::sign(parentScale));
  }
  if (wasActive != gameObject().activeInHierarchy()) gameObject().PropagateActivation();
}

glm::quat Transform::EulerToQuat(glm::vec3 degrees) {
  glm::vec3 r = glm::radians(degrees);
  // Z first, then X, then Y: q = qy * qx * qz.
  glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
  glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
  glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
  return glm::normalize(qy * qx * qz);
}

glm::vec3 Transform::QuatToEuler(glm::quat q) {
  glm::mat4 m = glm::mat4_cast(glm::normalize(q));
  float x = 0, y = 0, z = 0;
  glm::extractEulerAngleYXZ(m, y, x, z);
  // Brings angles into [0, 360): -90 becomes 270. The second loop also catches a tiny negative
  // angle that rounds to 360 once 360 is added.
  auto wrap = [](float deg) {
    while (deg < 0.0f) deg += 360.0f;
    while (deg >= 360.0f) deg -= 360.0f;
    return deg;
  };
  return {wrap(glm::degrees(x)), wrap(glm::degrees(y)), wrap(glm::degrees(z))};
}

glm::vec3 Transform::localEulerAngles() const {
  return QuatToEuler(localRotation_);
}
void Transform::SetLocalEulerAngles(glm::vec3 degrees) {
  localRotation_ = EulerToQuat(degrees);
  Invalidate();
}

// Scales first, then rotates, then moves. The position comes from the virtual getter, so a derived
// placement is honoured.
glm::mat4 Transform::LocalMatrix() const {
  glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition());
  m *= glm::mat4_cast(localRotation_);
  return glm::scale(m, localScale_);
}

const glm::mat4& Transform::WorldMatrix() const {
  static std::uint64_t lastStamp = 0;
  if (hasWorld_) return world_;
  // One counter serves all transforms and its first value is 1, so each computed matrix gets a new
  // number and 0 stays free for "not kept".
  stamp_ = ++lastStamp;
  glm::mat4 local = LocalMatrix();
  if (parent_ != nullptr) {
    world_ = parent_->WorldMatrix() * local;
    // Kept only if the parent kept its own, so one uncached transform turns off keeping for
    // everything below it, and Invalidate may stop early.
    hasWorld_ = !isUncached_ && parent_->hasWorld_;
  } else {
    world_ = local;
    hasWorld_ = !isUncached_;
  }
  return world_;
}

glm::mat4 Transform::worldToLocalMatrix() const {
  if (hasInverse_ && hasWorld_) return inverse_;
  inverse_ = glm::inverse(WorldMatrix());
  hasInverse_ = hasWorld_;
  return inverse_;
}

glm::vec3 Transform::position() const {
  glm::vec3 local = localPosition();
  return parent_ != nullptr ? parent_->TransformPoint(local) : local;
}

void Transform::SetPosition(glm::vec3 world) {
  SetLocalPosition(parent_ != nullptr ? parent_->InverseTransformPoint(world) : world);
}

glm::quat Transform::rotation() const {
  return parent_ != nullptr ? glm::normalize(parent_->rotation() * localRotation_) : localRotation_;
}

void Transform::SetRotation(glm::quat world) {
  // Undoes the parent's rotation: under a parent turned 30 degrees about Y, a world turn of 90
  // about Y is stored as 60.
  localRotation_ =
      parent_ != nullptr ? glm::normalize(glm::inverse(parent_->rotation()) * world) : glm::normalize(world);
  Invalidate();
}

glm::vec3 Transform::eulerAngles() const {
  return QuatToEuler(rotation());
}
void Transform::SetEulerAngles(glm::vec3 degrees) {
  SetRotation(EulerToQuat(degrees));
}

glm::vec3 Transform::lossyScale() const {
  return parent_ != nullptr ? parent_->lossyScale() * localScale_ : localScale_;
}

glm::vec3 Transform::TransformPoint(glm::vec3 local) const {
  return glm::vec3(localToWorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(glm::vec3 world) const {
  return glm::vec3(worldToLocalMatrix() * glm::vec4(world, 1.0f));
}

// Turns by rotation alone, so the length is kept and neither scale nor position matters.
glm::vec3 Transform::TransformDirection(glm::vec3 local) const {
  return rotation() * local;
}

}  // namespace engine
