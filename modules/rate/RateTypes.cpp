/*
 * Ties the type names used in authored content to the rate prompt's classes; the config goes
 * through RegisterSettings because it is a settings object, while the installers and the view are
 * components.
 */
#include "modules/rate/RateTypes.h"

#include "engine/contexts/ContextTypes.h"
#include "engine/core/TypeRegistry.h"
#include "modules/rate/RateUsConfig.h"
#include "modules/rate/RateUsInstaller.h"
#include "modules/rate/RateUsPopupView.h"

namespace VarnelCommon::RateUs {

void RegisterRateTypes(engine::TypeRegistry& types) {
  using engine::contexts::RegisterComponent;
  RegisterComponent<Installers::RateUsInstaller>(types, "RateUsInstaller");
  RegisterComponent<Installers::RateSettingsInstaller>(types, "RateSettingsInstaller");
  RegisterComponent<RateUsPopupView>(types, "RateUsPopupView");
  types.RegisterSettings<RateUsConfig>("RateUsConfig");
}

}  // namespace VarnelCommon::RateUs
