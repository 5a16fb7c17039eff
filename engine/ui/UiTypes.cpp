#include "engine/ui/UiTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace engine::ui {

void RegisterUiTypes(TypeRegistry& types) {
  types.RegisterComponent<Canvas>("Canvas");
  types.RegisterComponent<Image>("Image");
}

}  // namespace engine::ui
