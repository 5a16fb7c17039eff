// Registers the hat creation's authored types: views, settings objects and the input
// installers, and the steps' own types.
#pragma once

#include "engine/core/Fwd.h"

namespace Game {

void RegisterCreationTypes(engine::TypeRegistry& types);

}  // namespace Game
