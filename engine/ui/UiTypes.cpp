/*
 * Ties the UI component classes to string names in the registry the caller passes in;
 * GameEnvironment does this while it sets up its engine.
 */
#include "engine/ui/UiTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/ScrollSnapPager.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace engine::ui {

void RegisterUiTypes(TypeRegistry& types) {
  // The names are literals, so renaming a class leaves its registered name as it was.
  types.RegisterComponent<Canvas>("Canvas");
  types.RegisterComponent<Image>("Image");
  types.RegisterComponent<RectMask>("RectMask");
  types.RegisterComponent<Button>("Button");
  types.RegisterComponent<Toggle>("Toggle");
  // ToggleGroup describes only allowSwitchOff, so its member list is not among its described
  // fields.
  types.RegisterComponent<ToggleGroup>("ToggleGroup");
  types.RegisterComponent<Slider>("Slider");
  types.RegisterComponent<ScrollRect>("ScrollRect");
  types.RegisterComponent<ScrollSnapPager>("ScrollSnapPager");
  types.RegisterComponent<RawImage>("RawImage");
  types.RegisterComponent<Text>("Text");
  types.RegisterComponent<InputField>("InputField");
}

}  // namespace engine::ui
