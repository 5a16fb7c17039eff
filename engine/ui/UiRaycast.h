// Finds the UI element in front at a screen point: canvases by sorting order (ties: the
// canvas enabled later is in front), then within a canvas later siblings and children in
// front of what comes before them. Only active, enabled raycast targets count, inside their
// world rectangle and inside every enabled RectMask above them. A canvas below another
// canvas is raycast as part of its parent's hierarchy. Depends on core and ui only.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Fwd.h"

namespace engine::ui {

// The object of the front-most raycast target at `screen`, or null.
GameObject* RaycastUi(const Engine& engine, glm::vec2 screen);

}  // namespace engine::ui
