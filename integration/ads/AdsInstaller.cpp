/*
 * Binds the ads layer with one instance each of the adapter, the availability gate and the
 * service, so all users share the same ad state.
 */
#include "integration/ads/AdsInstaller.h"

#include "engine/di/BindingBuilder.h"
#include "engine/di/Context.h"
#include "integration/ads/AdsAvailableService.h"
#include "integration/ads/AdsService.h"
#include "integration/ads/IronSourceAdsAdapter.h"

namespace Integration::Scripts::Ads {

void AdsInstaller::InstallBindings(engine::di::Context& context) {
  // The iOS key goes first; both are strings, so a swap would still compile.
  context.Bind<IAdsAdapter>().To<IronSourceAdsAdapter>().AsSingle().WithArguments(ironSourceIosKey,
                                                                                  ironSourceAndroidKey);
  context.Bind<AdsAvailableService>().AsSingle();
  context.BindInterfacesAndSelfTo<AdsService>().AsSingle().NonLazy();
}

}  // namespace Integration::Scripts::Ads
