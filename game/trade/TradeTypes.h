// Registers the trade's authored types: the trade panel's view and its hint lines.
#pragma once

#include "engine/core/Fwd.h"

namespace Game {

void RegisterTradeTypes(engine::TypeRegistry& types);

}  // namespace Game
