/*
 * Makes the container's GameRemoteConfig from the authored asset and the store, or stops with an
 * exception naming the context if no asset is set.
 */
#include "integration/remoteconfig/RemoteConfigInstaller.h"

#include <stdexcept>

#include "engine/di/BindingBuilder.h"
#include "engine/di/Context.h"
#include "integration/services/IRemoteSettingsStore.h"

namespace Integration::Scripts::RemoteConfig {

void RemoteConfigInstaller::InstallBindings(engine::di::Context& context) {
  if (gameRemoteConfig == nullptr)
    throw std::runtime_error("RemoteConfigInstaller in context '" + context.Name() +
                             "': the field gameRemoteConfig names no settings asset");
  auto& store = context.Resolve<Integration::Services::IRemoteSettingsStore>();
  // The type argument must match the asset's real type, because InitAndClone casts to it
  // unchecked.
  context.Bind<GameRemoteConfig>().FromInstance(gameRemoteConfig->InitAndClone<GameRemoteConfig>(store));
}

}  // namespace Integration::Scripts::RemoteConfig
