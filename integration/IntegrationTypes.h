// Registers the integration layer's installers and settings types for authored content.
#pragma once

#include "engine/core/Fwd.h"

namespace Integration {
void RegisterIntegrationTypes(engine::TypeRegistry& types);
}
