// Registers the UI component types for authored content.
#pragma once

#include "engine/core/Fwd.h"

namespace engine::ui {
void RegisterUiTypes(TypeRegistry& types);
}
