// Registers the windows' component types for authored content (the UI scene).
#pragma once

#include "engine/core/Fwd.h"

namespace UI {
void RegisterUiTypes(engine::TypeRegistry& types);
}
