// Not API. Value drivers: the typed half of a tween that reads the start value through
// the getter when the tween starts and writes interpolated values through the setter.
// The manager keeps timing and callbacks; a driver only maps progress to a value.
#pragma once

#include <algorithm>
#include <cmath>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/tween/Ease.h"

namespace engine::tween::detail {

// The curve a tween uses: a standard ease or a custom function.
struct EaseRef {
  Ease ease = Ease::Linear;
  const std::function<float(float)>* custom = nullptr;
  float operator()(float t) const {
    if (IsQuick(t)) return QuickOutQuad(t);
    if (custom != nullptr) return (*custom)(t);
    return Evaluate(ease, t);
  }
  // The default ease inside its ends is worked out here rather than through the curve table:
  // the same operations, so the same result, without two calls per tween and frame.
  bool IsQuick(float t) const { return custom == nullptr && ease == Ease::OutQuad && t > 0.0f && t < 1.0f; }
  static float QuickOutQuad(float t) {
    const float u = 1.0f - t;
    return 1.0f - u * u;
  }
};

class IDriver {
 public:
  virtual ~IDriver() = default;
  // Reads the start value; called once, when the tween first leaves its delay.
  virtual void Capture() = 0;
  // Writes the value at linear progress u (0..1) of loop `loop` (0 unless loops are incremental);
  // the curve comes by value, in registers, as it is two words.
  virtual void Apply(float u, int loop, EaseRef ease) = 0;
};

// Interpolation of plain values; `Mix` is exact at 0 and at 1.
inline float Mix(float a, float b, float e) {
  return a * (1.0f - e) + b * e;
}
inline glm::vec2 Mix(glm::vec2 a, glm::vec2 b, float e) {
  return a * (1.0f - e) + b * e;
}
inline glm::vec3 Mix(glm::vec3 a, glm::vec3 b, float e) {
  return a * (1.0f - e) + b * e;
}
inline glm::vec4 Mix(glm::vec4 a, glm::vec4 b, float e) {
  return a * (1.0f - e) + b * e;
}

template <class T>
inline constexpr bool IS_LERP_VALUE = std::is_same_v<T, float> || std::is_same_v<T, glm::vec2> ||
                                      std::is_same_v<T, glm::vec3> || std::is_same_v<T, glm::vec4>;

// float and vectors (positions, scales, sizes, colours). Incremental loop k runs from start + k*change.
template <class T, class Getter, class Setter>
class LerpDriver final : public IDriver {
 public:
  LerpDriver(Getter g, Setter s, T end) : getter_(std::move(g)), setter_(std::move(s)), end_(end) {}
  void Capture() override {
    start_ = static_cast<T>(getter_());
    change_ = end_ - start_;
  }
  // The default ease stays on a path without calls (so without a stack frame when the
  // setter inlines); any other curve is worked out out of line.
  void Apply(float u, int loop, EaseRef ease) override {
    if (ease.IsQuick(u)) {
      Write(EaseRef::QuickOutQuad(u), loop);
      return;
    }
    ApplyCurve(u, loop, ease);
  }

 private:
  [[gnu::noinline]] void ApplyCurve(float u, int loop, EaseRef ease) { Write(ease(u), loop); }
  void Write(float e, int loop) {
    if (loop == 0) {
      setter_(Mix(start_, end_, e));
    } else {
      T offset = change_ * static_cast<float>(loop);
      setter_(Mix(start_ + offset, end_ + offset, e));
    }
  }

  Getter getter_;
  Setter setter_;
  T start_{};
  T end_{};
  T change_{};
};

// Whole numbers (counters): interpolated in double and rounded half away from zero.
template <class Getter, class Setter>
class IntDriver final : public IDriver {
 public:
  IntDriver(Getter g, Setter s, int end) : getter_(std::move(g)), setter_(std::move(s)), end_(end) {}
  void Capture() override { start_ = static_cast<int>(getter_()); }
  void Apply(float u, int loop, EaseRef ease) override {
    double change = static_cast<double>(end_) - start_;
    double v = start_ + change * (static_cast<double>(loop) + ease(u));
    setter_(static_cast<int>(std::lround(v)));
  }

 private:
  Getter getter_;
  Setter setter_;
  int start_ = 0;
  int end_ = 0;
};

// Turns `start` about one axis by `angle` (radians) times the progress, the short way round.
struct Turn {
  glm::vec3 axis{0.0f, 1.0f, 0.0f};
  float angle = 0.0f;
};
Turn ShortestTurn(const glm::quat& from, const glm::quat& to);
// Composes degrees about the local axes in the engine's Euler order: Z, then X, then Y.
glm::quat EulerZXY(glm::vec3 degrees);
// Wraps an angle difference in degrees into [-180, 180].
float WrapDegrees(float delta);

// Quaternion to quaternion by the shortest arc (slerp); incremental loops turn by the same arc again.
template <class Getter, class Setter>
class QuatDriver final : public IDriver {
 public:
  QuatDriver(Getter g, Setter s, glm::quat end) : getter_(std::move(g)), setter_(std::move(s)), end_(end) {}
  void Capture() override {
    start_ = getter_();
    turn_ = ShortestTurn(start_, end_);
  }
  void Apply(float u, int loop, EaseRef ease) override {
    float e = ease(u);
    if (loop == 0 && e == 1.0f) {
      setter_(end_);
      return;
    }
    float a = turn_.angle * (static_cast<float>(loop) + e);
    setter_(glm::angleAxis(a, turn_.axis) * start_);
  }

 private:
  Getter getter_;
  Setter setter_;
  glm::quat start_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::quat end_{1.0f, 0.0f, 0.0f, 0.0f};
  Turn turn_;
};

// Euler angles in degrees, read and written as a vector by the caller's own convention.
// With `isShortest` each axis turns by at most 180 degrees (the end is taken modulo 360);
// otherwise the whole difference is turned, so a turn beyond 360 stays one.
template <class Getter, class Setter>
class EulerDriver final : public IDriver {
 public:
  EulerDriver(Getter g, Setter s, glm::vec3 end, bool isShortest)
      : getter_(std::move(g)), setter_(std::move(s)), end_(end), isShortest_(isShortest) {}
  void Capture() override {
    start_ = getter_();
    change_ = end_ - start_;
    if (isShortest_) {
      change_ = glm::vec3(WrapDegrees(change_.x), WrapDegrees(change_.y), WrapDegrees(change_.z));
      end_ = start_ + change_;
    }
  }
  void Apply(float u, int loop, EaseRef ease) override {
    glm::vec3 offset = change_ * static_cast<float>(loop);
    setter_(Mix(start_ + offset, end_ + offset, ease(u)));
  }

 private:
  Getter getter_;
  Setter setter_;
  glm::vec3 start_{0.0f};
  glm::vec3 end_{0.0f};
  glm::vec3 change_{0.0f};
  bool isShortest_ = true;
};

// Adds Euler degrees about the rotation's own (local) axes: value = start * EulerZXY(by * progress).
// Incremental loops start where the previous loop ended.
template <class Getter, class Setter>
class LocalAxesDriver final : public IDriver {
 public:
  LocalAxesDriver(Getter g, Setter s, glm::vec3 by) : getter_(std::move(g)), setter_(std::move(s)), by_(by) {}
  void Capture() override {
    start_ = getter_();
    step_ = EulerZXY(by_);
    base_ = start_;
    baseLoop_ = 0;
  }
  void Apply(float u, int loop, EaseRef ease) override {
    if (loop < baseLoop_) {
      base_ = start_;
      baseLoop_ = 0;
    }
    for (; baseLoop_ < loop; ++baseLoop_) base_ = glm::normalize(base_ * step_);
    setter_(base_ * EulerZXY(by_ * ease(u)));
  }

 private:
  Getter getter_;
  Setter setter_;
  glm::vec3 by_{0.0f};
  glm::quat start_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::quat step_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::quat base_{1.0f, 0.0f, 0.0f, 0.0f};
  int baseLoop_ = 0;
};

// Punch and shake: equal time slices, each eased on its own, through offsets from the start
// value; the last offset is zero, so the path ends exactly on the start value.
template <class Getter, class Setter>
class OffsetPathDriver final : public IDriver {
 public:
  OffsetPathDriver(Getter g, Setter s, std::vector<glm::vec3> offsets)
      : getter_(std::move(g)), setter_(std::move(s)), offsets_(std::move(offsets)) {}
  void Capture() override { start_ = getter_(); }
  void Apply(float u, int, EaseRef ease) override {
    const int n = static_cast<int>(offsets_.size());
    float x = u * static_cast<float>(n);
    int i = std::min(n - 1, std::max(0, static_cast<int>(x)));
    glm::vec3 from = i == 0 ? glm::vec3(0.0f) : offsets_[static_cast<std::size_t>(i - 1)];
    glm::vec3 to = offsets_[static_cast<std::size_t>(i)];
    setter_(start_ + Mix(from, to, ease(x - static_cast<float>(i))));
  }

 private:
  Getter getter_;
  Setter setter_;
  std::vector<glm::vec3> offsets_;
  glm::vec3 start_{0.0f};
};

class Random;
// Offsets of a punch: out along `punch`, back beyond the start by up to `elasticity` of it, decaying.
std::vector<glm::vec3> PunchOffsets(glm::vec3 punch, float duration, int vibrato, float elasticity);
// Offsets of a shake: random directions within `strength` per axis, each turned from the opposite of the
// previous one by up to `randomness` degrees, shrinking to zero when `isFadeOut`.
std::vector<glm::vec3> ShakeOffsets(Random& random, glm::vec3 strength, float duration, int vibrato,
                                    float randomness, bool isFadeOut);

}  // namespace engine::tween::detail
