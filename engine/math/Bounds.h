// An axis-aligned box given by its minimum and maximum corners. Header only.
#pragma once

#include <limits>

#include <glm/glm.hpp>

namespace engine {

struct Bounds {
  glm::vec3 min{std::numeric_limits<float>::max()};
  glm::vec3 max{std::numeric_limits<float>::lowest()};

  bool empty() const { return min.x > max.x; }
  glm::vec3 center() const { return (min + max) * 0.5f; }
  glm::vec3 size() const { return empty() ? glm::vec3(0.0f) : max - min; }
  void Encapsulate(glm::vec3 p) {
    min = glm::min(min, p);
    max = glm::max(max, p);
  }
  void Encapsulate(const Bounds& other) {
    if (other.empty()) return;
    Encapsulate(other.min);
    Encapsulate(other.max);
  }
};

}  // namespace engine
