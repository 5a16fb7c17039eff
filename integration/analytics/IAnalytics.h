// Something that takes analytics events: a network or the fan-out service.
#pragma once

#include <string>

#include "integration/analytics/AnalyticsParameters.h"

namespace Integration::Scripts::Analytics {

class IAnalytics {
 public:
  virtual ~IAnalytics() = default;
  // `parameters` may be null; a non-null map is shared with the caller, not copied.
  virtual void Track(const std::string& eventName, EventParameters parameters) = 0;
};

}  // namespace Integration::Scripts::Analytics
