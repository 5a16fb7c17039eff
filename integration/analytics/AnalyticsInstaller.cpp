/*
 * Wires up analytics for one context. Most of the work is declaring bindings, but the last step
 * acts at once: it resolves the save container and the clock and hands over a new session record.
 * Both must therefore be resolvable before InstallBindings runs.
 */
#include "integration/analytics/AnalyticsInstaller.h"

#include <memory>

#include "engine/core/UtcClock.h"
#include "engine/di/BindingBuilder.h"
#include "engine/di/Context.h"
#include "integration/analytics/AnalyticsData.h"
#include "integration/analytics/AnalyticsService.h"
#include "integration/analytics/AppMetricaAnalyticsNetwork.h"
#include "integration/analytics/AppsFlyerAnalyticsNetwork.h"
#include "integration/analytics/CommonParametersProvider.h"
#include "integration/analytics/FacebookAnalyticsNetwork.h"
#include "integration/analytics/FirebaseAnalyticsNetwork.h"
#include "integration/analytics/FirebaseService.h"
#include "integration/analytics/GameAnalytics.h"
#include "persistence/DataContainer.h"

namespace Integration::Scripts::Analytics {

void AnalyticsInstaller::InstallBindings(engine::di::Context& context) {
  context.Bind<FirebaseService>().AsTransient();
  context.Bind<CommonParametersProvider>().AsSingle();
  context.Bind<IAnalyticsService>().To<AnalyticsService>().AsSingle();
  // The service receives the networks in this order.
  context.Bind<IAnalyticsNetwork>().To<AppMetricaAnalyticsNetwork>().AsSingle();
  context.Bind<IAnalyticsNetwork>().To<AppsFlyerAnalyticsNetwork>().AsSingle();
  context.Bind<IAnalyticsNetwork>().To<FacebookAnalyticsNetwork>().AsSingle();
  context.Bind<IAnalyticsNetwork>().To<FirebaseAnalyticsNetwork>().AsSingle();
  context.Bind<GameAnalytics>().AsSingle();
  // The container takes ownership of the record, which keeps only a reference to the clock, so the
  // clock has to outlive it. CommonParametersProvider later reads the session values through the
  // same container type.
  context.Resolve<VarnelCommon::SaveSystem::DataContainer>().RegisterSaveable(
      std::make_unique<AnalyticsData>(context.Resolve<engine::UtcClock>()));
}

}  // namespace Integration::Scripts::Analytics
