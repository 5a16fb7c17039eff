// Registers the movement example's component and settings types for authored content.
#pragma once

#include "engine/core/Fwd.h"

namespace VarnelCommon::Movement {
void RegisterMovementExampleTypes(engine::TypeRegistry& types);
}
