// Binds GameRemoteConfig to a working copy of the authored asset, initialised from the
// remote-settings store while the container is built, so consumers see remote values at once.
// The store (IRemoteSettingsStore) must already be bound in the context or an ancestor.
#pragma once

#include "engine/contexts/MonoInstaller.h"
#include "engine/core/AuthoredData.h"
#include "integration/remoteconfig/GameRemoteConfig.h"

namespace Integration::Scripts::RemoteConfig {

class RemoteConfigInstaller : public engine::contexts::MonoInstaller {
 public:
  // The authored asset (a settings object by resource name); never written.
  GameRemoteConfig* gameRemoteConfig = nullptr;

  void InstallBindings(engine::di::Context& context) override;

  static void Describe(engine::FieldList<RemoteConfigInstaller>& f) {
    f.Add("gameRemoteConfig", &RemoteConfigInstaller::gameRemoteConfig);
  }
};

}  // namespace Integration::Scripts::RemoteConfig
