// Moves and scales a UI rectangle while the screen is wider than it is tall, and puts it
// back as authored in portrait: windows laid out for a phone held upright keep their
// portrait layout and get a second one for landscape. Depends on the engine's UI only.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/AuthoredData.h"
#include "engine/core/Component.h"

namespace UI::Common {

class LandscapePlacement : public engine::Component {
 public:
  void Awake() override;
  void OnEnable() override { Place(); }
  // Every frame: the screen may have turned or been resized.
  void LateUpdate() override { Place(); }

  glm::vec2 landscapeAnchoredPosition{0.0f, 0.0f};  // canvas units, from the authored anchors
  float landscapeScale = 1.0f;
  // Only the scale changes with the orientation: the position belongs to an animation.
  bool keepsPosition = false;

  static void Describe(engine::FieldList<LandscapePlacement>& f) {
    f.Add("landscapeAnchoredPosition", &LandscapePlacement::landscapeAnchoredPosition)
        .Add("landscapeScale", &LandscapePlacement::landscapeScale)
        .Add("keepsPosition", &LandscapePlacement::keepsPosition);
  }

 private:
  void Place();

  bool hasPortrait_ = false;
  glm::vec2 portraitAnchoredPosition_{0.0f, 0.0f};
  glm::vec3 portraitScale_{1.0f, 1.0f, 1.0f};
};

}  // namespace UI::Common
