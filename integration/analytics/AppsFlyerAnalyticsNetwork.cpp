/*
 * Collects the attribution settings from the build and starts the SDK with them.
 */
#include "integration/analytics/AppsFlyerAnalyticsNetwork.h"

#include <utility>

#include "integration/BuildSettings.h"

namespace Integration::Scripts::Analytics {

// Serves as the constructor's default argument, which applies under injection because Deps lists
// only the SDK.
AttributionSettings AttributionSettings::FromBuild() {
  AttributionSettings settings;
  settings.developerKey = BuildSettings::ATTRIBUTION_DEVELOPER_KEY;
  settings.isDebug = BuildSettings::IS_DEVELOPMENT_BUILD;
  settings.appId = BuildSettings::PACKAGE_ID;
  settings.callbackObjectName = BuildSettings::ATTRIBUTION_CALLBACK_OBJECT;
  return settings;
}

AppsFlyerAnalyticsNetwork::AppsFlyerAnalyticsNetwork(Integration::Services::IAttributionSdk& sdk,
                                                     AttributionSettings settings)
    : sdk_(sdk), settings_(std::move(settings)) {}

// The key, debug mode and application id are set before Start, so the SDK has them when it begins.
void AppsFlyerAnalyticsNetwork::Init() {
  sdk_.SetDeveloperKey(settings_.developerKey);
  sdk_.SetIsDebug(settings_.isDebug);
  sdk_.SetAppId(settings_.appId);
  sdk_.Start(settings_.developerKey, settings_.callbackObjectName);
}

}  // namespace Integration::Scripts::Analytics
