// The single way out for the game's analytics events: the fan-out over every network.
#pragma once

#include "integration/analytics/IAnalyticsNetwork.h"

namespace Integration::Scripts::Analytics {

class IAnalyticsService : public IAnalyticsNetwork {};

}  // namespace Integration::Scripts::Analytics
