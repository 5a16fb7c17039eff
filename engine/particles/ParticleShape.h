// Where a particle system emits its particles from and in which direction, in the
// system's own space (before the object's position and rotation are applied). The cone
// and the box emit along local +z. Depends on glm and the authored-data reader only.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/AuthoredData.h"
#include "engine/particles/detail/ParticleRandom.h"

namespace engine {

// Authored as integers: 0 cone, 1 sphere, 2 box.
enum class ParticleShapeType { Cone = 0, Sphere = 1, Box = 2 };

struct ParticleShape {
  ParticleShapeType type = ParticleShapeType::Cone;
  float angle = 25.0f;      // cone: half-angle at the rim, degrees in [0, 90]
  float radius = 1.0f;      // cone: base disc; sphere: ball; world units
  glm::vec3 boxSize{1.0f};  // box: full edge lengths, world units

  static void Describe(FieldList<ParticleShape>& f) {
    f.Add("type", &ParticleShape::type)
        .Add("angle", &ParticleShape::angle)
        .Add("radius", &ParticleShape::radius)
        .Add("boxSize", &ParticleShape::boxSize);
  }
};

// A start point and a unit direction drawn from `shape`.
struct ShapeSample {
  glm::vec3 position{0.0f};
  glm::vec3 direction{0.0f, 0.0f, 1.0f};
};

// Cone: a point on the base disc, heading out along the cone's wall through it (straight
// up at the centre, tilted by `angle` at the rim; any direction within `angle` for a cone
// of radius 0). Sphere: a point in the ball heading away from the centre. Box: a point in
// the box heading along +z.
ShapeSample SampleShape(const ParticleShape& shape, particles::detail::ParticleRandom& random);

}  // namespace engine
