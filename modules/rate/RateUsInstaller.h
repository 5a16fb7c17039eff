// Installs the rate prompt in a context: model, service, the popup's view, model and controller,
// the platform flavour, and the saved RateUsData. The game binds the IRateConditionalProvider;
// without one the model cannot be made. RateSettingsInstaller binds the RateUsConfig.
#pragma once

#include <string>

#include "engine/contexts/MonoInstaller.h"
#include "engine/core/AuthoredData.h"
#include "modules/rate/RateUsConfig.h"

namespace VarnelCommon::RateUs::Installers {

class RateUsInstaller : public engine::contexts::MonoInstaller {
 public:
  // The IRateUs bound: "Android" (the star popup) or "iOS" (the system's prompt, no popup).
  std::string flavour = "Android";

  static void Describe(engine::FieldList<RateUsInstaller>& f) { f.Add("flavour", &RateUsInstaller::flavour); }

  void InstallBindings(engine::di::Context& context) override;
};

class RateSettingsInstaller : public engine::contexts::MonoInstaller {
 public:
  RateUsConfig* config = nullptr;  // a settings object by resource name; required

  static void Describe(engine::FieldList<RateSettingsInstaller>& f) {
    f.Add("config", &RateSettingsInstaller::config);
  }

  void InstallBindings(engine::di::Context& context) override;
};

}  // namespace VarnelCommon::RateUs::Installers
