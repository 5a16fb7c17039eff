/*
 * Makes the ads, analytics and remote-config installers known to the type registry as components,
 * each under its bare class name, which authored content must match.
 */
#include "integration/IntegrationTypes.h"

#include "engine/contexts/ContextTypes.h"
#include "engine/core/TypeRegistry.h"
#include "integration/ads/AdsInstaller.h"
#include "integration/analytics/AnalyticsInstaller.h"
#include "integration/remoteconfig/GameRemoteConfig.h"
#include "integration/remoteconfig/RemoteConfigInstaller.h"

namespace Integration {

void RegisterIntegrationTypes(engine::TypeRegistry& types) {
  using engine::contexts::RegisterComponent;
  RegisterComponent<Scripts::Ads::AdsInstaller>(types, "AdsInstaller");
  RegisterComponent<Scripts::Analytics::AnalyticsInstaller>(types, "AnalyticsInstaller");
  RegisterComponent<Scripts::RemoteConfig::RemoteConfigInstaller>(types, "RemoteConfigInstaller");
  // Registered as settings rather than as a component: it holds configuration values that services
  // such as AdsService read.
  types.RegisterSettings<Scripts::RemoteConfig::GameRemoteConfig>("GameRemoteConfig");
}

}  // namespace Integration
