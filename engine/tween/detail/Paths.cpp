#include <algorithm>
#include <cmath>

#include "engine/tween/detail/Driver.h"
#include "engine/tween/detail/Random.h"

namespace engine::tween::detail {
namespace {

// Slices of a punch or shake: vibrato per second, at least one swing out and one back.
int SliceCount(float duration, int vibrato) {
  return std::max(2, static_cast<int>(static_cast<float>(vibrato) * duration));
}

glm::vec3 RandomUnit(Random& random) {
  float z = random.Range(-1.0f, 1.0f);
  float a = random.Range(0.0f, 2.0f * glm::pi<float>());
  float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
  return {r * std::cos(a), r * std::sin(a), z};
}

}  // namespace

Turn ShortestTurn(const glm::quat& from, const glm::quat& to) {
  glm::quat d = to * glm::inverse(from);
  if (d.w < 0.0f) d = -d;  // q and -q are the same rotation; this one is the short way
  Turn turn;
  float s = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  if (s < 1e-7f) return turn;  // no turn
  turn.axis = glm::vec3(d.x, d.y, d.z) / s;
  turn.angle = 2.0f * std::atan2(s, d.w);
  return turn;
}

glm::quat EulerZXY(glm::vec3 degrees) {
  glm::vec3 r = glm::radians(degrees);
  return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
         glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

float WrapDegrees(float delta) {
  delta = std::fmod(delta, 360.0f);
  if (delta > 180.0f) delta -= 360.0f;
  if (delta < -180.0f) delta += 360.0f;
  return delta;
}

std::vector<glm::vec3> PunchOffsets(glm::vec3 punch, float duration, int vibrato, float elasticity) {
  const int n = SliceCount(duration, vibrato);
  elasticity = std::clamp(elasticity, 0.0f, 1.0f);
  std::vector<glm::vec3> offsets(static_cast<std::size_t>(n), glm::vec3(0.0f));
  for (int i = 0; i < n - 1; ++i) {
    float decay = static_cast<float>(n - i) / static_cast<float>(n);
    glm::vec3& o = offsets[static_cast<std::size_t>(i)];
    if (i == 0) {
      o = punch;
    } else if (i % 2 == 1) {
      o = -punch * elasticity * decay;  // the swing back beyond the start
    } else {
      o = punch * decay;
    }
  }
  return offsets;
}

std::vector<glm::vec3> ShakeOffsets(Random& random, glm::vec3 strength, float duration, int vibrato,
                                    float randomness, bool isFadeOut) {
  const int n = SliceCount(duration, vibrato);
  randomness = std::clamp(randomness, 0.0f, 180.0f);
  std::vector<glm::vec3> offsets(static_cast<std::size_t>(n), glm::vec3(0.0f));
  glm::vec3 dir = RandomUnit(random);
  for (int i = 0; i < n - 1; ++i) {
    if (i > 0) {
      // Roughly opposite to the previous jolt, turned by up to `randomness` degrees about a random axis.
      glm::vec3 axis(0.0f);
      while (glm::dot(axis, axis) < 1e-6f) axis = glm::cross(dir, RandomUnit(random));
      float angle = glm::radians(random.Range(-randomness, randomness));
      dir = glm::normalize(glm::angleAxis(angle, glm::normalize(axis)) * -dir);
    }
    float fade = isFadeOut ? static_cast<float>(n - i) / static_cast<float>(n) : 1.0f;
    offsets[static_cast<std::size_t>(i)] = dir * strength * fade;
  }
  return offsets;
}

}  // namespace engine::tween::detail
