// A ray: origin and unit direction, in whatever space its user says. Header only.
#pragma once

#include <glm/glm.hpp>

namespace engine {

struct Ray {
  glm::vec3 origin{0.0f};
  glm::vec3 direction{0.0f, 0.0f, 1.0f};  // normalised by whoever builds it
  glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
