// The first-hat guide's pointer: a hand on a screen-space overlay (world positions are
// pixels) that either presses on one point (hold here) or carries from one point to another
// (hold here, drop there), looping until hidden. Owns no scene objects; the controller gives
// it its points every frame.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/AuthoredData.h"
#include "engine/core/Component.h"
#include "engine/ui/Image.h"

namespace Game::View {

class GuidePointerView : public engine::Component {
 public:
  // Shows the hand pressing at `from` and, when `to` differs, carrying on to `to` (pixels,
  // origin bottom left). Called again with new points it keeps its loop's phase.
  void Show(glm::vec2 from, glm::vec2 to);
  void Hide();
  bool isShown() const { return isShown_; }

  void Update() override;

  static void Describe(engine::FieldList<GuidePointerView>& f) { f.Add("hand", &GuidePointerView::hand); }

  engine::ui::Image* hand = nullptr;  // its pivot is the fingertip

  static constexpr float PRESS_TIME = 0.35f;  // seconds pressing before a carry starts
  static constexpr float CARRY_TIME = 1.0f;   // seconds from the first point to the second
  static constexpr float REST_TIME = 0.45f;   // seconds resting at the drop point
  static constexpr float HOLD_PERIOD = 1.0f;  // seconds of one press on a hold point

 private:
  void Place();

  bool isShown_ = false;
  float phase_ = 0.0f;  // seconds into the loop
  glm::vec2 from_{0.0f}, to_{0.0f};
};

}  // namespace Game::View
