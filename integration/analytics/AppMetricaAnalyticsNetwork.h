// The app-metrics network: reports every event to the SDK with its parameters unchanged. The
// SDK activates itself, so Init does nothing.
#pragma once

#include <string>

#include "engine/di/Deps.h"
#include "integration/analytics/IAnalyticsNetwork.h"
#include "integration/services/IAppMetricsSdk.h"

namespace Integration::Scripts::Analytics {

class AppMetricaAnalyticsNetwork : public IAnalyticsNetwork {
 public:
  using Deps = engine::di::Deps<Integration::Services::IAppMetricsSdk>;
  explicit AppMetricaAnalyticsNetwork(Integration::Services::IAppMetricsSdk& sdk) : sdk_(sdk) {}

  void Init() override {}
  void Track(const std::string& eventName, EventParameters parameters) override;

 private:
  Integration::Services::IAppMetricsSdk& sdk_;
};

}  // namespace Integration::Scripts::Analytics
