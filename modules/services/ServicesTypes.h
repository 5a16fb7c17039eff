// Registers the small services' installer for authored content ("VibrationInstaller").
#pragma once

#include "engine/core/Fwd.h"

namespace VarnelCommon::Vibration {
void RegisterServicesTypes(engine::TypeRegistry& types);
}
