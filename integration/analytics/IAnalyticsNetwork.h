// One analytics network: an adapter over one outside SDK that is started once and then takes events.
#pragma once

#include "integration/analytics/IAnalytics.h"

namespace Integration::Scripts::Analytics {

class IAnalyticsNetwork : public IAnalytics {
 public:
  // Starts the network's SDK; called once at application start, before the first event.
  virtual void Init() = 0;
};

}  // namespace Integration::Scripts::Analytics
