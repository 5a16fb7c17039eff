/*
 * Ties the type names used in authored data to the C++ classes of the hat creation. One call fills
 * the given registry: components go through RegisterComponent, settings objects through
 * RegisterSettings, and the steps and the painting add their own types through their own
 * functions.
 */
#include "game/creation/CreationTypes.h"

#include "engine/contexts/ContextTypes.h"
#include "engine/core/TypeRegistry.h"
#include "game/creation/data/LevelsData.h"
#include "game/creation/guide/GuidePointerView.h"
#include "game/creation/input/PlayerInputInstallers.h"
#include "game/creation/input/PlayerInputSettings.h"
#include "game/creation/steps/StepTypes.h"
#include "game/creation/view/CameraMover.h"
#include "game/creation/view/CharacterView.h"
#include "game/creation/view/DebugView.h"
#include "game/creation/view/HatView.h"
#include "game/creation/view/PreparingHatStepView.h"
#include "game/paint/PaintTypes.h"

namespace Game {

void RegisterCreationTypes(engine::TypeRegistry& types) {
  using engine::contexts::RegisterComponent;
  // HatCreationController::GetHatScrollSprite passes the same "HatView" text to ReadAuthoredField,
  // so the two spellings have to stay equal.
  RegisterComponent<View::HatView>(types, "HatView");
  RegisterComponent<View::CharacterView>(types, "CharacterView");
  RegisterComponent<View::CameraMover>(types, "CameraMover");
  RegisterComponent<View::DebugView>(types, "DebugView");
  RegisterComponent<View::PreparingHatStepView>(types, "PreparingHatStepView");
  RegisterComponent<View::GuidePointerView>(types, "GuidePointerView");
  // The two installers come from different namespaces and are registered under separate names, so
  // each can be named on its own.
  RegisterComponent<Input::MyPlayerInputInstaller>(types, "MyPlayerInputInstaller");
  RegisterComponent<VarnelCommon::PlayerInput::PlayerInputInstaller>(types, "PlayerInputInstaller");
  types.RegisterSettings<Data::LevelsData>("LevelsData");
  types.RegisterSettings<Data::LevelReward>("LevelReward");
  types.RegisterSettings<Data::StepControllers>("StepControllers");
  types.RegisterSettings<VarnelCommon::PlayerInput::PlayerInputSettings>("PlayerInputSettings");
  View::RegisterStepTypes(types);
  ModelDraw::Scripts::RegisterPaintTypes(types);
}

}  // namespace Game
