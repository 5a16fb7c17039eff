/*
 * Enters three component types and one settings type in the registry, each under the name by which
 * authored content refers to it.
 */
#include "modules/services/example/MovementExampleTypes.h"

#include "engine/contexts/ContextTypes.h"
#include "engine/core/TypeRegistry.h"
#include "modules/services/example/FollowCamera.h"
#include "modules/services/example/MovementSettings.h"
#include "modules/services/example/PlayerMovementExample.h"
#include "modules/services/example/PlayerMovementInstaller.h"

namespace VarnelCommon::Movement {

void RegisterMovementExampleTypes(engine::TypeRegistry& types) {
  using engine::contexts::RegisterComponent;
  RegisterComponent<PlayerMovementInstaller>(types, "PlayerMovementInstaller");
  RegisterComponent<PlayerMovementExample>(types, "PlayerMovementExample");
  RegisterComponent<FollowCamera>(types, "FollowCamera");
  // Settings objects have their own registration call, apart from components.
  // PlayerMovementInstaller uses the same string as a resource name; here it names the type.
  types.RegisterSettings<MovementSettings>("MovementSettings");
}

}  // namespace VarnelCommon::Movement
