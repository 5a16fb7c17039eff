// Where clips send named float and colour properties ("material._Cutoff"): a component on
// the animated object implements this, and the rendering side forwards the values to its
// material. The animation module knows nothing about materials.
#pragma once

#include <string>

#include <glm/glm.hpp>

namespace engine::anim {

class IAnimatedProperties {
 public:
  virtual ~IAnimatedProperties() = default;
  // Called every frame the property is animated, with the name as authored after "material.".
  virtual void SetFloat(const std::string& name, float value) = 0;
  virtual void SetColor(const std::string& name, glm::vec4 rgba) = 0;
};

}  // namespace engine::anim
