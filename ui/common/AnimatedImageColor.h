// Lets animation clips colour a UI image: the colour curve "material._Color" of a clip sets
// the Image on the same object. Images have no material, so this stands in for one.
#pragma once

#include <string>

#include "engine/anim/IAnimatedProperties.h"
#include "engine/core/AuthoredData.h"
#include "engine/core/Component.h"

namespace UI::Common {

class AnimatedImageColor : public engine::Component, public engine::anim::IAnimatedProperties {
 public:
  // "_Color" sets the image's colour; other names are ignored.
  void SetColor(const std::string& name, glm::vec4 rgba) override;
  // "_Alpha" sets the image's alpha; other names are ignored.
  void SetFloat(const std::string& name, float value) override;
  bool IsPassive() const override { return true; }

  static void Describe(engine::FieldList<AnimatedImageColor>&) {}
};

}  // namespace UI::Common
