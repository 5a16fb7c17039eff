// Not API. The tween manager's random source: a SplitMix64 generator whose floats are
// built from raw bits, so a seed gives the same shakes with every compiler and library.
#pragma once

#include <cstdint>

namespace engine::tween::detail {

class Random {
 public:
  explicit Random(std::uint64_t seed = 1) : state_(seed) {}

  void Seed(std::uint64_t seed) { state_ = seed; }

  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }

  // Uniform in [0, 1).
  float Next01() { return static_cast<float>(Next() >> 40) * (1.0f / 16777216.0f); }

  // Uniform in [lo, hi).
  float Range(float lo, float hi) { return lo + (hi - lo) * Next01(); }

 private:
  std::uint64_t state_;
};

}  // namespace engine::tween::detail
