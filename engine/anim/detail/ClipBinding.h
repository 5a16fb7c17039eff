// Not API: the objects and property sinks one clip drives under one animator, resolved
// once by path and kept until the animator rebinds. Targets destroyed later are skipped.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/anim/Fwd.h"
#include "engine/core/Fwd.h"

namespace engine::anim::detail {

class ClipBinding {
 public:
  // Resolves every curve of `clip` under `root`; a curve whose object, rectangle or sink is
  // missing logs one error line naming the clip's file and field, and is left out.
  ClipBinding(const AnimationClip& clip, Transform& root);

  // Writes the clip's values at `time`, seconds within the clip.
  void Apply(float time);

 private:
  struct TransformTarget {
    Transform* transform = nullptr;
    RectTransform* rect = nullptr;  // set when the object has a UI rectangle
    std::weak_ptr<const void> alive;
    // Curve index per axis, -1 where the axis is not animated.
    std::array<int, 3> position{-1, -1, -1};
    std::array<int, 3> euler{-1, -1, -1};
    std::array<int, 3> scale{-1, -1, -1};
    std::array<int, 2> anchored{-1, -1};
    std::array<int, 2> size{-1, -1};
    // The angles last written: the axes this clip does not animate keep them as long as
    // nobody else turned the object, rather than whatever a decomposition would give.
    glm::vec3 lastEuler{0.0f};
    glm::quat lastRotation{1.0f, 0.0f, 0.0f, 0.0f};
    bool hasWritten = false;
  };
  struct SinkTarget {
    IAnimatedProperties* sink = nullptr;
    std::weak_ptr<const void> alive;
    int curve = -1;
    bool isColor = false;
  };

  TransformTarget* TargetFor(Transform& transform);
  void ApplyTransform(TransformTarget& target, float time);

  const AnimationClip& clip_;
  std::vector<TransformTarget> transforms_;
  std::vector<SinkTarget> sinks_;
};

}  // namespace engine::anim::detail
