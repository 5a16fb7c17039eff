// The install-attribution network: Init configures and starts the attribution SDK with the
// build's developer key, debug mode, package identifier and callback object; it forwards no
// game events. The key is handed to the SDK only, never logged.
#pragma once

#include <string>

#include "engine/di/Deps.h"
#include "integration/analytics/IAnalyticsNetwork.h"
#include "integration/services/IAttributionSdk.h"

namespace Integration::Scripts::Analytics {

// What the attribution SDK is started with; the defaults are the build settings.
struct AttributionSettings {
  std::string developerKey;
  bool isDebug = false;
  std::string appId;  // the package identifier
  std::string callbackObjectName;

  static AttributionSettings FromBuild();
};

class AppsFlyerAnalyticsNetwork : public IAnalyticsNetwork {
 public:
  using Deps = engine::di::Deps<Integration::Services::IAttributionSdk>;
  explicit AppsFlyerAnalyticsNetwork(Integration::Services::IAttributionSdk& sdk,
                                     AttributionSettings settings = AttributionSettings::FromBuild());

  // Developer key, debug mode, application id, then the start with the key and the callback object.
  void Init() override;
  // Attribution takes no game events.
  void Track(const std::string&, EventParameters) override {}

 private:
  Integration::Services::IAttributionSdk& sdk_;
  AttributionSettings settings_;
};

}  // namespace Integration::Scripts::Analytics
