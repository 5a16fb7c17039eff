// Local stand-in of the app-metrics SDK (IAppMetricsSdk): records every reported event in
// "Analytics/AppMetrica.jsonl". Depends on the service interfaces and SdkCallLog.
#pragma once

#include <string>
#include <utility>

#include "integration/sdk/SdkCallLog.h"
#include "integration/services/IAppMetricsSdk.h"

namespace Integration::Sdk {

class AppMetricsSdk : public Integration::Services::IAppMetricsSdk {
 public:
  explicit AppMetricsSdk(SdkCallLog log) : log_(std::move(log)) {}

  void ReportEvent(const std::string& name, const Integration::Services::ParameterMap& parameters) override;

 private:
  SdkCallLog log_;
};

}  // namespace Integration::Sdk
