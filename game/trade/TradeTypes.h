// Registers the trade's authored types: the trade panel's view.
#pragma once

#include "engine/core/Fwd.h"

namespace Game {

void RegisterTradeTypes(engine::TypeRegistry& types);

}  // namespace Game
