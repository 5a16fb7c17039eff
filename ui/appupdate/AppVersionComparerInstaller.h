// Binds the version comparer with the application's version from the build settings.
// GameRemoteConfig must be bound in the same context or an ancestor.
#pragma once

#include <string>

#include "engine/contexts/MonoInstaller.h"
#include "integration/BuildSettings.h"

namespace UI::AppUpdate {

class AppVersionComparerInstaller : public engine::contexts::MonoInstaller {
 public:
  std::string applicationVersion = Integration::BuildSettings::APP_VERSION;

  void InstallBindings(engine::di::Context& context) override;
};

}  // namespace UI::AppUpdate
