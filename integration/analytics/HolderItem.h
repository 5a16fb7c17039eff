// One held-back analytics event: its name and its parameter map, shared with the caller.
#pragma once

#include <string>

#include "integration/analytics/AnalyticsParameters.h"

namespace Integration::Scripts::Analytics {

struct HolderItem {
  std::string EventName;
  EventParameters Parameters;  // the very map passed to Track; may be null
};

}  // namespace Integration::Scripts::Analytics
