#include "engine/particles/ParticleShape.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float TWO_PI = 6.28318530718f;

// A uniform direction on the unit sphere.
glm::vec3 RandomDirection(particles::detail::ParticleRandom& random) {
  float z = random.Range(-1.0f, 1.0f);
  float phi = random.Next01() * TWO_PI;
  float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
  return {r * std::cos(phi), r * std::sin(phi), z};
}

ShapeSample SampleCone(const ParticleShape& shape, particles::detail::ParticleRandom& random) {
  float angle = glm::radians(std::clamp(shape.angle, 0.0f, 90.0f));
  float radius = std::max(0.0f, shape.radius);
  ShapeSample s;
  // Square root of a uniform number: points spread evenly over the disc's area.
  float r = std::sqrt(random.Next01());
  float phi = random.Next01() * TWO_PI;
  glm::vec2 onUnitDisc{r * std::cos(phi), r * std::sin(phi)};
  if (radius > 0.0f) {
    s.position = glm::vec3(onUnitDisc * radius, 0.0f);
    s.direction = glm::normalize(glm::vec3(onUnitDisc * std::sin(angle), std::cos(angle)));
  } else {
    // A point source: uniform over the cap of directions within `angle` of +z.
    float cosAngle = std::cos(angle);
    float z = random.Range(cosAngle, 1.0f);
    float side = std::sqrt(std::max(0.0f, 1.0f - z * z));
    s.direction = {side * std::cos(phi), side * std::sin(phi), z};
  }
  return s;
}

ShapeSample SampleSphere(const ParticleShape& shape, particles::detail::ParticleRandom& random) {
  ShapeSample s;
  s.direction = RandomDirection(random);
  // Cube root of a uniform number: points spread evenly through the ball's volume.
  s.position = s.direction * (std::max(0.0f, shape.radius) * std::cbrt(random.Next01()));
  return s;
}

ShapeSample SampleBox(const ParticleShape& shape, particles::detail::ParticleRandom& random) {
  ShapeSample s;
  glm::vec3 half = glm::max(shape.boxSize, glm::vec3(0.0f)) * 0.5f;
  s.position = {random.Range(-half.x, half.x), random.Range(-half.y, half.y), random.Range(-half.z, half.z)};
  return s;
}

}  // namespace

ShapeSample SampleShape(const ParticleShape& shape, particles::detail::ParticleRandom& random) {
  switch (shape.type) {
    case ParticleShapeType::Sphere:
      return SampleSphere(shape, random);
    case ParticleShapeType::Box:
      return SampleBox(shape, random);
    case ParticleShapeType::Cone:
    default:
      return SampleCone(shape, random);
  }
}

}  // namespace engine
