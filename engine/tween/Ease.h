// Easing curves of the tween engine: maps a tween's linear progress 0..1 to the eased
// progress the value follows. Pure functions over a table; depends on nothing.
#pragma once

#include <cstdint>

namespace engine::tween {

// The standard curves. In/Out/InOut name where the curve is slow: at the start, at the end or both.
enum class Ease : std::uint8_t {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InElastic,
  OutElastic,
  InOutElastic,
  InBack,  // Back curves overshoot by 1.70158, the usual amount
  OutBack,
  InOutBack,
  InBounce,
  OutBounce,
  InOutBounce,
};

inline constexpr int EASE_COUNT = static_cast<int>(Ease::InOutBounce) + 1;

// Eased progress for t in 0..1; every curve maps 0 to 0 and 1 to 1 exactly. Back and Elastic leave 0..1 in
// between.
float Evaluate(Ease ease, float t);

// The curve's name as written above ("OutQuad"), for logs and tests.
const char* EaseName(Ease ease);

}  // namespace engine::tween
