/*
 * Ties the components of the creation steps to the strings that authored content names them by.
 */
#include "game/creation/steps/StepTypes.h"

#include "engine/contexts/ContextTypes.h"
#include "game/creation/steps/BurningHatStepView.h"
#include "game/creation/steps/CuttingHatStepView.h"
#include "game/creation/steps/DecorationButtonPress.h"
#include "game/creation/steps/DecorationHatStepView.h"
#include "game/creation/steps/FormingHatStepView.h"
#include "game/creation/steps/PaintingHatStepView.h"
#include "game/creation/steps/SteamingHatStepView.h"
#include "game/creation/tools/InstrumentView.h"

namespace Game::View {

// The strings are keys in authored data, independent of the class names: changing one means
// changing the content that uses it. A new step view needs its own line here. ToolStepView has
// none, as it serves only as the base that supplies the shared tool field.
void RegisterStepTypes(engine::TypeRegistry& types) {
  using engine::contexts::RegisterComponent;
  RegisterComponent<InstrumentView>(types, "InstrumentView");
  RegisterComponent<SteamingHatStepView>(types, "SteamingHatStepView");
  RegisterComponent<CuttingHatStepView>(types, "CuttingHatStepView");
  RegisterComponent<PaintingHatStepView>(types, "PaintingHatStepView");
  RegisterComponent<FormingHatStepView>(types, "FormingHatStepView");
  RegisterComponent<BurningHatStepView>(types, "BurningHatStepView");
  RegisterComponent<DecorationHatStepView>(types, "DecorationHatStepView");
  RegisterComponent<DecorationButtonPress>(types, "DecorationButtonPress");
}

}  // namespace Game::View
