/*
 * Ties the ad network, its overlay, reachability and remote settings to one engine, and offers
 * them to dependency injection contexts. The engine's tick advances the network and then refreshes
 * the overlay. A static pointer names the installed environment without owning it; BindInto uses
 * that one or builds a default.
 */
#include "integration/sdk/SdkEnvironment.h"

#include "engine/core/Engine.h"
#include "engine/di/BindingBuilder.h"
#include "engine/di/Context.h"

namespace Integration::Sdk {

namespace {
SdkEnvironment* current = nullptr;
}

SdkEnvironment::SdkEnvironment(engine::Engine& engine, AdNetworkSettings settings)
    : engine_(engine),
      adNetwork_(std::make_unique<AdMediationSdk>(std::move(settings), network_)),
      overlay_(std::make_unique<AdOverlay>(engine, *adNetwork_)) {
  // The network runs on wall-clock time: ads are not slowed or stopped by the game's time scale.
  tickHandler_ = engine_.onTick.Add([this] {
    // The network advances first, so the overlay refreshes from this frame's state.
    adNetwork_->Update(engine_.time().unscaledDeltaTime());
    overlay_->Refresh();
  });
  // Scene objects go at shutdown; the overlay must not touch them afterwards.
  shutdownHandler_ = engine_.onShutdown.Add([this] { overlay_.reset(); });
}

SdkEnvironment::~SdkEnvironment() {
  // Both handlers capture this, so they are removed before the object goes; the engine must
  // therefore outlive it.
  engine_.onTick.Remove(tickHandler_);
  engine_.onShutdown.Remove(shutdownHandler_);
  overlay_.reset();
  // An environment that was already replaced leaves its successor installed.
  if (current == this) current = nullptr;
}

void SdkEnvironment::SetOffline(bool isOffline) {
  network_.SetReachability(isOffline ? NetworkReachability::NotReachable
                                     : NetworkReachability::ReachableViaLocalAreaNetwork);
  // Reachability and the settings store hold separate flags, so both are switched here to keep
  // them in agreement.
  remoteSettings_.SetReachable(!isOffline);
}

SdkEnvironment* SdkEnvironment::Current() {
  return current;
}
void SdkEnvironment::SetCurrent(SdkEnvironment* environment) {
  current = environment;
}

void SdkEnvironment::BindInto(engine::di::Context& context) {
  // An existing binding ends the call, so installers sharing a context can each call this and only
  // the first one binds.
  if (context.TryResolve<RemoteSettingsStore>() != nullptr) return;
  SdkEnvironment* environment = current;
  if (environment == nullptr) {
    auto owned = std::make_unique<SdkEnvironment>(context.Resolve<engine::Engine>(), AdNetworkSettings{});
    // The raw pointer is taken before ownership moves into the context. The default environment is
    // not made current, so it serves only this context.
    environment = owned.get();
    context.Bind<SdkEnvironment>().FromInstance(std::move(owned));
  }
  context.Bind<RemoteSettingsStore>().FromInstance(environment->remoteSettings());
  context.Bind<DeviceNetwork>().FromInstance(environment->network());
  context.Bind<AdMediationSdk>().FromInstance(environment->adNetwork());
}

}  // namespace Integration::Sdk
