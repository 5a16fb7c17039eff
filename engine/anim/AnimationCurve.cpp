#include "engine/anim/AnimationCurve.h"

#include <algorithm>

namespace engine::anim {

AnimationCurve::AnimationCurve(const std::vector<glm::vec2>& keys, Interpolation mode) : mode_(mode) {
  keys_.reserve(keys.size());
  for (const glm::vec2& k : keys) keys_.push_back({k.x, k.y, 0.0f});
  for (std::size_t i = 1; i + 1 < keys_.size(); ++i) {
    const Key& prev = keys_[i - 1];
    const Key& next = keys_[i + 1];
    float v = keys_[i].value;
    bool isTurn = (v >= prev.value && v >= next.value) || (v <= prev.value && v <= next.value);
    keys_[i].slope = isTurn ? 0.0f : (next.value - prev.value) / (next.time - prev.time);
  }
}

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0.0f;
  if (time <= keys_.front().time) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  // The first key after `time`; the segment is [before, after).
  auto after =
      std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Key& k) { return t < k.time; });
  const Key& b = *after;
  const Key& a = *(after - 1);
  if (mode_ == Interpolation::Constant) return a.value;
  float span = b.time - a.time;
  float s = (time - a.time) / span;
  if (mode_ == Interpolation::Linear) return a.value + (b.value - a.value) * s;
  // Cubic Hermite basis on the unit interval, slopes scaled to the segment's length.
  // (h00 + h01 = 1, so the value part is a blend from a to b.)
  float s2 = s * s;
  float s3 = s2 * s;
  float h10 = s3 - 2 * s2 + s;
  float h01 = 3 * s2 - 2 * s3;
  float h11 = s3 - s2;
  return a.value + (b.value - a.value) * h01 + span * (h10 * a.slope + h11 * b.slope);
}

}  // namespace engine::anim
