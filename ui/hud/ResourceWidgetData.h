// What a resource widget shows: the resource's icon and the amount held.
#pragma once

#include <memory>

#include "engine/render/Sprite.h"

namespace UI::Hud {

struct ResourceWidgetData {
  std::shared_ptr<const engine::Sprite> Icon;
  double Count = 0.0;
};

}  // namespace UI::Hud
