// Registers the paint engine's components for authored content.
#pragma once

#include "engine/core/TypeRegistry.h"

namespace ModelDraw::Scripts {

void RegisterPaintTypes(engine::TypeRegistry& types);

}  // namespace ModelDraw::Scripts
