/*
 * Makes SceneContext known to the type registry under the name "SceneContext".
 */
#include "engine/contexts/ContextTypes.h"

#include "engine/contexts/SceneContext.h"

namespace engine::contexts {

void RegisterContextTypes(TypeRegistry& types) {
  types.RegisterComponent<SceneContext>("SceneContext");
}

}  // namespace engine::contexts
