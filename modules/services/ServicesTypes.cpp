/*
 * Adds one component type to the registry it is handed, keyed by the string that authored content
 * uses for it.
 */
#include "modules/services/ServicesTypes.h"

#include "engine/contexts/ContextTypes.h"
#include "engine/core/TypeRegistry.h"
#include "modules/services/VibrationInstaller.h"

namespace VarnelCommon::Vibration {

void RegisterServicesTypes(engine::TypeRegistry& types) {
  engine::contexts::RegisterComponent<VibrationInstaller>(types, "VibrationInstaller");
}

}  // namespace VarnelCommon::Vibration
