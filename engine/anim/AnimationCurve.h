// One keyframed float over time, the building block of animation clips. Plain data and
// math; depends on glm only.
//
// Interpolation between two keys is one of: Constant (the earlier key's value until the
// next key), Linear, or Smooth: a cubic Hermite segment whose key slopes are chosen
// automatically, the slope through a key being the straight line between its two
// neighbours, and flat at the first and last key and at any key that is a local peak or
// dip (so a smooth curve never overshoots a key that turns it around). Before the first key
// the curve holds the first value, after the last key the last value.
#pragma once

#include <vector>

#include <glm/glm.hpp>

namespace engine::anim {

enum class Interpolation { Constant, Linear, Smooth };

class AnimationCurve {
 public:
  struct Key {
    float time = 0.0f;  // seconds
    float value = 0.0f;
    float slope = 0.0f;  // value per second, used by Smooth
  };

  AnimationCurve() = default;
  // `keys` are (time, value) pairs with strictly increasing times (the clip reader checks).
  AnimationCurve(const std::vector<glm::vec2>& keys, Interpolation mode);

  float Evaluate(float time) const;
  const std::vector<Key>& keys() const { return keys_; }
  Interpolation interpolation() const { return mode_; }

 private:
  std::vector<Key> keys_;
  Interpolation mode_ = Interpolation::Linear;
};

}  // namespace engine::anim
