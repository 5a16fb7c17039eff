// Binds the analytics fan-out: the analytics SDK's service (new per request), the common
// parameters, the service under IAnalyticsService, the four networks under IAnalyticsNetwork in
// the order their events go out, and GameAnalytics; then registers a new AnalyticsData with the
// save container, which loads it at once. The save container, the game's clock, the
// engine-event broadcaster, EventBuffer, EventFlusher and the four SDK roles
// (integration/services) must be bound in this context or above it.
#pragma once

#include "engine/contexts/MonoInstaller.h"

namespace Integration::Scripts::Analytics {

class AnalyticsInstaller : public engine::contexts::MonoInstaller {
 public:
  void InstallBindings(engine::di::Context& context) override;
};

}  // namespace Integration::Scripts::Analytics
