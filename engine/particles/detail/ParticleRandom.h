// Not API. The random source of one particle system: a PCG32 generator (64-bit state,
// 32-bit output) whose floats are made from raw bits, so a seed gives the same particles
// with every compiler and standard library.
#pragma once

#include <cstdint>

namespace engine::particles::detail {

class ParticleRandom {
 public:
  explicit ParticleRandom(std::uint32_t seed = 1) { Seed(seed); }

  void Seed(std::uint32_t seed) {
    state_ = 0;
    Next();
    state_ += 0x853C49E6748FEA9Bull ^ seed;
    Next();
  }

  std::uint32_t Next() {
    std::uint64_t old = state_;
    state_ = old * 6364136223846793005ull + INCREMENT;
    auto shifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rotation = static_cast<std::uint32_t>(old >> 59u);
    return (shifted >> rotation) | (shifted << ((32u - rotation) & 31u));
  }

  // Uniform in [0, 1).
  float Next01() { return static_cast<float>(Next() >> 8) * (1.0f / 16777216.0f); }
  // Uniform in [lo, hi]; lo when the two are equal.
  float Range(float lo, float hi) { return lo + (hi - lo) * Next01(); }

 private:
  static constexpr std::uint64_t INCREMENT = 1442695040888963407ull;
  std::uint64_t state_ = 0;
};

}  // namespace engine::particles::detail
