// Four floats processed side by side: SSE on x86-64, a plain loop elsewhere (the results
// are the same to the bit, as both do the same IEEE single operations in the same order).
// Only what the BVH's box and triangle tests use. Not API. Depends on nothing.
#pragma once

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define MILLINER_FLOAT4_SSE 1
#endif

#include <cmath>

namespace engine::detail {

#if defined(MILLINER_FLOAT4_SSE)

struct Float4 {
  __m128 v;
  static Float4 Load(const float* p) { return {_mm_loadu_ps(p)}; }
  static Float4 Splat(float x) { return {_mm_set1_ps(x)}; }
  friend Float4 operator+(Float4 a, Float4 b) { return {_mm_add_ps(a.v, b.v)}; }
  friend Float4 operator-(Float4 a, Float4 b) { return {_mm_sub_ps(a.v, b.v)}; }
  friend Float4 operator*(Float4 a, Float4 b) { return {_mm_mul_ps(a.v, b.v)}; }
  friend Float4 operator/(Float4 a, Float4 b) { return {_mm_div_ps(a.v, b.v)}; }
  friend Float4 Min(Float4 a, Float4 b) { return {_mm_min_ps(a.v, b.v)}; }
  friend Float4 Max(Float4 a, Float4 b) { return {_mm_max_ps(a.v, b.v)}; }
  friend Float4 Abs(Float4 a) { return {_mm_andnot_ps(_mm_set1_ps(-0.0f), a.v)}; }
  void Store(float* p) const { _mm_storeu_ps(p, v); }
  // The largest (smallest) of the four lanes.
  float MaxLane() const {
    __m128 m = _mm_max_ps(v, _mm_shuffle_ps(v, v, _MM_SHUFFLE(1, 0, 3, 2)));
    return _mm_cvtss_f32(_mm_max_ss(m, _mm_shuffle_ps(m, m, _MM_SHUFFLE(2, 3, 0, 1))));
  }
  float MinLane() const {
    __m128 m = _mm_min_ps(v, _mm_shuffle_ps(v, v, _MM_SHUFFLE(1, 0, 3, 2)));
    return _mm_cvtss_f32(_mm_min_ss(m, _mm_shuffle_ps(m, m, _MM_SHUFFLE(2, 3, 0, 1))));
  }
};

// Lane masks: all bits set where a comparison holds.
struct Mask4 {
  __m128 v;
  friend Mask4 operator|(Mask4 a, Mask4 b) { return {_mm_or_ps(a.v, b.v)}; }
  friend Mask4 operator&(Mask4 a, Mask4 b) { return {_mm_and_ps(a.v, b.v)}; }
  // a & !b
  friend Mask4 AndNot(Mask4 a, Mask4 b) { return {_mm_andnot_ps(b.v, a.v)}; }
  int Bits() const { return _mm_movemask_ps(v); }  // bit i set where lane i holds
};
inline Mask4 operator<(Float4 a, Float4 b) {
  return {_mm_cmplt_ps(a.v, b.v)};
}
inline Mask4 operator>(Float4 a, Float4 b) {
  return {_mm_cmpgt_ps(a.v, b.v)};
}
inline Mask4 operator<=(Float4 a, Float4 b) {
  return {_mm_cmple_ps(a.v, b.v)};
}
inline Mask4 operator>=(Float4 a, Float4 b) {
  return {_mm_cmpge_ps(a.v, b.v)};
}
inline Mask4 operator==(Float4 a, Float4 b) {
  return {_mm_cmpeq_ps(a.v, b.v)};
}
inline Mask4 operator!=(Float4 a, Float4 b) {
  return {_mm_cmpneq_ps(a.v, b.v)};
}

#else

struct Float4 {
  float v[4];
  static Float4 Load(const float* p) { return {{p[0], p[1], p[2], p[3]}}; }
  static Float4 Splat(float x) { return {{x, x, x, x}}; }
  template <class Op>
  static Float4 Each(Float4 a, Float4 b, Op op) {
    return {{op(a.v[0], b.v[0]), op(a.v[1], b.v[1]), op(a.v[2], b.v[2]), op(a.v[3], b.v[3])}};
  }
  friend Float4 operator+(Float4 a, Float4 b) {
    return Each(a, b, [](float x, float y) { return x + y; });
  }
  friend Float4 operator-(Float4 a, Float4 b) {
    return Each(a, b, [](float x, float y) { return x - y; });
  }
  friend Float4 operator*(Float4 a, Float4 b) {
    return Each(a, b, [](float x, float y) { return x * y; });
  }
  friend Float4 operator/(Float4 a, Float4 b) {
    return Each(a, b, [](float x, float y) { return x / y; });
  }
  // As SSE's: the second operand where the first is not below (above) it, NaN included.
  friend Float4 Min(Float4 a, Float4 b) {
    return Each(a, b, [](float x, float y) { return x < y ? x : y; });
  }
  friend Float4 Max(Float4 a, Float4 b) {
    return Each(a, b, [](float x, float y) { return x > y ? x : y; });
  }
  friend Float4 Abs(Float4 a) {
    return {{std::fabs(a.v[0]), std::fabs(a.v[1]), std::fabs(a.v[2]), std::fabs(a.v[3])}};
  }
  void Store(float* p) const {
    for (int i = 0; i < 4; ++i) p[i] = v[i];
  }
  // The largest (smallest) of the four lanes, paired as the SSE path pairs them.
  float MaxLane() const {
    float a = v[0] > v[2] ? v[0] : v[2], b = v[1] > v[3] ? v[1] : v[3];
    return a > b ? a : b;
  }
  float MinLane() const {
    float a = v[0] < v[2] ? v[0] : v[2], b = v[1] < v[3] ? v[1] : v[3];
    return a < b ? a : b;
  }
};

struct Mask4 {
  int bits = 0;
  friend Mask4 operator|(Mask4 a, Mask4 b) { return {a.bits | b.bits}; }
  friend Mask4 operator&(Mask4 a, Mask4 b) { return {a.bits & b.bits}; }
  friend Mask4 AndNot(Mask4 a, Mask4 b) { return {a.bits & ~b.bits}; }
  int Bits() const { return bits; }
};
template <class Op>
Mask4 Compare(Float4 a, Float4 b, Op op) {
  int bits = 0;
  for (int i = 0; i < 4; ++i) bits |= op(a.v[i], b.v[i]) ? 1 << i : 0;
  return {bits};
}
inline Mask4 operator<(Float4 a, Float4 b) {
  return Compare(a, b, [](float x, float y) { return x < y; });
}
inline Mask4 operator>(Float4 a, Float4 b) {
  return Compare(a, b, [](float x, float y) { return x > y; });
}
inline Mask4 operator<=(Float4 a, Float4 b) {
  return Compare(a, b, [](float x, float y) { return x <= y; });
}
inline Mask4 operator>=(Float4 a, Float4 b) {
  return Compare(a, b, [](float x, float y) { return x >= y; });
}
inline Mask4 operator==(Float4 a, Float4 b) {
  return Compare(a, b, [](float x, float y) { return x == y; });
}
inline Mask4 operator!=(Float4 a, Float4 b) {
  return Compare(a, b, [](float x, float y) { return x != y; });
}

#endif

}  // namespace engine::detail
