// Registers the rate prompt's component and settings types for authored content.
#pragma once

#include "engine/core/Fwd.h"

namespace VarnelCommon::RateUs {
void RegisterRateTypes(engine::TypeRegistry& types);
}
