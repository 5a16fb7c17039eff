// Registers the step views and the tool for authored content, so scenes name them and the
// scene context injects them.
#pragma once

#include "engine/core/TypeRegistry.h"

namespace Game::View {

void RegisterStepTypes(engine::TypeRegistry& types);

}  // namespace Game::View
