// The app-metrics SDK as the game's app-metrics network uses it: one call that reports an event
// with its parameters. The SDK activates itself. Depends on the standard library only.
#pragma once

#include <string>

#include "integration/services/EventParameters.h"

namespace Integration::Services {

class IAppMetricsSdk {
 public:
  virtual ~IAppMetricsSdk() = default;
  virtual void ReportEvent(const std::string& name, const ParameterMap& parameters) = 0;
};

}  // namespace Integration::Services
