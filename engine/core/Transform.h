// Position, rotation and scale of a scene object relative to its parent, and the
// ordered list of its children (the sibling order). Rotations are quaternions; Euler
// angles are in degrees, applied Z, then X, then Y (the usual engine convention). The world
// matrix and its inverse are kept until the transform or one of its parents changes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"

namespace engine {

class Transform : public Component {
 public:
  ~Transform() override;

  Transform* parent() const { return parent_; }
  // Reparents; with worldPositionStays the world pose is kept, otherwise the local one.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  const std::vector<Transform*>& children() const { return children_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  // Direct child by object name, or a path "a/b/c"; nullptr if none.
  Transform* Find(const std::string& path) const;
  Transform& root();
  bool IsChildOf(const Transform& other) const;

  // A UI rectangle derives its local position from anchors, so these are virtual.
  virtual glm::vec3 localPosition() const { return localPosition_; }
  virtual void SetLocalPosition(glm::vec3 p) {
    localPosition_ = p;
    Invalidate();
  }
  glm::quat localRotation() const { return localRotation_; }
  void SetLocalRotation(glm::quat r) {
    localRotation_ = glm::normalize(r);
    Invalidate();
  }
  glm::vec3 localScale() const { return localScale_; }
  void SetLocalScale(glm::vec3 s) {
    localScale_ = s;
    Invalidate();
  }
  glm::vec3 localEulerAngles() const;
  void SetLocalEulerAngles(glm::vec3 degrees);

  glm::vec3 position() const;
  void SetPosition(glm::vec3 world);
  glm::quat rotation() const;
  void SetRotation(glm::quat world);
  glm::vec3 eulerAngles() const;
  void SetEulerAngles(glm::vec3 degrees);
  glm::vec3 lossyScale() const;

  glm::mat4 localToWorldMatrix() const { return WorldMatrix(); }
  // Names the world matrix kept now: the same number until it changes; 0 when it is not
  // kept (a transform under a UI rectangle), which callers take as "changed every time".
  std::uint64_t matrixStamp() const {
    if (!hasWorld_) WorldMatrix();
    return hasWorld_ ? stamp_ : 0;
  }
  glm::mat4 worldToLocalMatrix() const;
  glm::vec3 TransformPoint(glm::vec3 local) const;
  glm::vec3 InverseTransformPoint(glm::vec3 world) const;
  glm::vec3 TransformDirection(glm::vec3 local) const;
  glm::vec3 forward() const { return TransformDirection({0, 0, 1}); }
  glm::vec3 up() const { return TransformDirection({0, 1, 0}); }
  glm::vec3 right() const { return TransformDirection({1, 0, 0}); }

  // Euler conversions shared by the engine (degrees, Z then X then Y).
  static glm::quat EulerToQuat(glm::vec3 degrees);
  static glm::vec3 QuatToEuler(glm::quat q);

  // How many times a kept matrix was dropped, over every transform: unchanged means no
  // world matrix that was kept has changed since (a cache of what was worked out from them,
  // like the physics scene's, can tell with one read).
  static std::uint64_t keptMatrixDrops() { return keptMatrixDrops_; }

 protected:
  bool IsPassive() const override { return true; }
  glm::mat4 LocalMatrix() const;
  // For a transform whose local matrix depends on more than its own fields (a UI rectangle
  // placed in its parent's): its matrices, and its children's, are worked out at each call.
  void SetMatrixUncached() {
    isUncached_ = true;
    Invalidate();
  }
  // Drops the kept matrices of this transform and of everything below it.
  void Invalidate() const;

 private:
  friend class Engine;
  void DetachFromParent();

  const glm::mat4& WorldMatrix() const;

  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  glm::vec3 localPosition_{0.0f};
  glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale_{1.0f};
  // The kept matrices: valid only while no local pose above or at this transform changed.
  // A kept world matrix implies a kept one in every parent, so invalidating stops at a
  // transform that holds none.
  mutable glm::mat4 world_{1.0f};
  mutable glm::mat4 inverse_{1.0f};
  mutable std::uint64_t stamp_ = 0;
  mutable bool hasWorld_ = false;
  mutable bool hasInverse_ = false;
  bool isUncached_ = false;
  static inline std::uint64_t keptMatrixDrops_ = 0;
};

}  // namespace engine
