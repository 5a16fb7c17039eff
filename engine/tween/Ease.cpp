/*
 * Evaluate pins both ends of a tween's progress and sends anything between them to one row of
 * CURVES, while EaseName reads the name from the same row. The enum value is the row index, so the
 * table and Ease must change together. The rows hold no state; they are built on the power and
 * bounce helpers or written out in place.
 */
#include "engine/tween/Ease.h"

#include <array>
#include <cmath>

namespace engine::tween {
namespace {

constexpr float PI = 3.14159265358979f;
constexpr float BACK = 1.70158f;
constexpr float BACK_IN_OUT = BACK * 1.525f;
// The curves multiply t by 10 inside the sine, so one wave spans 3 / 10 = 0.3 of the tween.
constexpr float ELASTIC = 2.0f * PI / 3.0f;
constexpr float ELASTIC_IN_OUT = 2.0f * PI / 4.5f;

float Pow(float t, int n) {
  float r = 1.0f;
  for (int i = 0; i < n; ++i) r *= t;
  return r;
}
float InPow(float t, int n) {
  return Pow(t, n);
}
float OutPow(float t, int n) {
  return 1.0f - Pow(1.0f - t, n);
}
// Each half is a power curve scaled to half height, and both give 0.5 at the middle. With n = 2, t
// = 0.25 gives 2 * 0.0625 = 0.125 and t = 0.75 gives 1 - 0.25 / 2 = 0.875.
float InOutPow(float t, int n) {
  return t < 0.5f ? Pow(2.0f, n - 1) * Pow(t, n) : 1.0f - Pow(-2.0f * t + 2.0f, n) / 2.0f;
}

// Four parabolas that meet at height 1, the moments of impact. At t = 1 / d the first gives n / (d
// * d) = 1, and the second, shifted to -0.5 / d, gives 0.25 + 0.75 = 1. Changing one constant
// alone opens a jump between pieces.
float OutBounce(float t) {
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1.0f / d) return n * t * t;
  if (t < 2.0f / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

struct Curve {
  const char* name;
  float (*fn)(float);
};

// One row per Ease value, in the enum's order.
const std::array<Curve, EASE_COUNT> CURVES = {{
    {"Linear", [](float t) { return t; }},
    {"InSine", [](float t) { return 1.0f - std::cos(t * PI / 2.0f); }},
    {"OutSine", [](float t) { return std::sin(t * PI / 2.0f); }},
    {"InOutSine", [](float t) { return -(std::cos(PI * t) - 1.0f) / 2.0f; }},
    {"InQuad", [](float t) { return InPow(t, 2); }},
    {"OutQuad", [](float t) { return OutPow(t, 2); }},
    {"InOutQuad", [](float t) { return InOutPow(t, 2); }},
    {"InCubic", [](float t) { return InPow(t, 3); }},
    {"OutCubic", [](float t) { return OutPow(t, 3); }},
    {"InOutCubic", [](float t) { return InOutPow(t, 3); }},
    {"InQuart", [](float t) { return InPow(t, 4); }},
    {"OutQuart", [](float t) { return OutPow(t, 4); }},
    {"InOutQuart", [](float t) { return InOutPow(t, 4); }},
    {"InQuint", [](float t) { return InPow(t, 5); }},
    {"OutQuint", [](float t) { return OutPow(t, 5); }},
    {"InOutQuint", [](float t) { return InOutPow(t, 5); }},
    {"InExpo", [](float t) { return std::pow(2.0f, 10.0f * t - 10.0f); }},
    {"OutExpo", [](float t) { return 1.0f - std::pow(2.0f, -10.0f * t); }},
    {"InOutExpo",
     [](float t) {
       // Both branches reach 0.5 at the middle, where the exponent is 0.
       return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f
                       : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
     }},
    {"InCirc", [](float t) { return 1.0f - std::sqrt(1.0f - t * t); }},
    {"OutCirc", [](float t) { return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f)); }},
    {"InOutCirc",
     [](float t) {
       return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                       : (std::sqrt(1.0f - Pow(-2.0f * t + 2.0f, 2)) + 1.0f) / 2.0f;
     }},
    {"InElastic",
     [](float t) { return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * ELASTIC); }},
    {"OutElastic",
     [](float t) { return std::pow(2.0f, -10.0f * t) * std::sin((10.0f * t - 0.75f) * ELASTIC) + 1.0f; }},
    {"InOutElastic",
     [](float t) {
       // Both halves share the sine, which is -1 at t = 0.5, so each branch arrives at 0.5 there.
       float s = std::sin((20.0f * t - 11.125f) * ELASTIC_IN_OUT);
       return t < 0.5f ? -(std::pow(2.0f, 20.0f * t - 10.0f) * s) / 2.0f
                       : std::pow(2.0f, -20.0f * t + 10.0f) * s / 2.0f + 1.0f;
     }},
    {"InBack", [](float t) { return (BACK + 1.0f) * t * t * t - BACK * t * t; }},
    {"OutBack",
     [](float t) {
       float u = t - 1.0f;
       return 1.0f + (BACK + 1.0f) * u * u * u + BACK * u * u;
     }},
    {"InOutBack",
     [](float t) {
       float u = 2.0f * t;
       if (t < 0.5f) return u * u * ((BACK_IN_OUT + 1.0f) * u - BACK_IN_OUT) / 2.0f;
       // Moves the second half to -1..0, so that u = -1 gives (-1 + 2) / 2 = 0.5, where the first
       // half ended.
       u -= 2.0f;
       return (u * u * ((BACK_IN_OUT + 1.0f) * u + BACK_IN_OUT) + 2.0f) / 2.0f;
     }},
    {"InBounce", [](float t) { return 1.0f - OutBounce(1.0f - t); }},
    {"OutBounce", [](float t) { return OutBounce(t); }},
    {"InOutBounce",
     [](float t) {
       return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f
                       : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
     }},
}};

}  // namespace

// Progress outside 0..1 is clamped. The pinning matters for curves such as InExpo, whose formula
// gives 2^-10 at t = 0. The index is unchecked, so `ease` must be a declared value.
float Evaluate(Ease ease, float t) {
  // The ends are pinned so that a finished tween lands exactly on its end value whatever the curve's
  // rounding.
  if (t <= 0.0f) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  return CURVES[static_cast<std::size_t>(ease)].fn(t);
}

// Points at a string literal, so the caller can keep it and must not free it.
const char* EaseName(Ease ease) {
  return CURVES[static_cast<std::size_t>(ease)].name;
}

}  // namespace engine::tween
