/*
 * Makes ModelDrawer known to the type registry under that same name, as a component.
 */
#include "game/paint/PaintTypes.h"

#include "engine/contexts/ContextTypes.h"
#include "game/paint/ModelDrawer.h"

namespace ModelDraw::Scripts {

void RegisterPaintTypes(engine::TypeRegistry& types) {
  engine::contexts::RegisterComponent<ModelDrawer>(types, "ModelDrawer");
}

}  // namespace ModelDraw::Scripts
