// Registers the application frame's component and settings types for authored content.
#pragma once

#include "engine/core/Fwd.h"

namespace Core {
void RegisterAppTypes(engine::TypeRegistry& types);
}
