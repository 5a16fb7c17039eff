/*
 * Remembers the authored position and scale in Awake, then picks between them and the landscape
 * values at each Place.
 */
#include "ui/common/LandscapePlacement.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/input/Input.h"

namespace UI::Common {

void LandscapePlacement::Awake() {
  auto* rect = dynamic_cast<engine::RectTransform*>(&transform());
  if (rect == nullptr) {
    engine::Log::Error("LandscapePlacement on " + name() + ": the object has no rectangle");
    return;
  }
  portraitAnchoredPosition_ = rect->anchoredPosition();
  portraitScale_ = rect->localScale();
  hasPortrait_ = true;
  Place();
}

void LandscapePlacement::Place() {
  // Keeps Place from using portrait values not yet stored, and from the cast below when Awake
  // found no rectangle.
  if (!hasPortrait_) return;
  auto& rect = static_cast<engine::RectTransform&>(transform());
  glm::ivec2 screen = engine().input().screenSize();
  // A square screen counts as portrait.
  bool isLandscape = screen.x > screen.y;
  glm::vec3 scale = isLandscape ? glm::vec3(landscapeScale, landscapeScale, 1.0f) : portraitScale_;
  // Place runs every frame, so it writes only values that differ.
  if (rect.localScale() != scale) rect.SetLocalScale(scale);
  if (keepsPosition) return;
  glm::vec2 position = isLandscape ? landscapeAnchoredPosition : portraitAnchoredPosition_;
  if (rect.anchoredPosition() != position) rect.SetAnchoredPosition(position);
}

}  // namespace UI::Common
