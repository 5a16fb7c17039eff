// The analytics fan-out: adds the common parameters to every event and hands the one map to
// each network in list order. A network that throws ends the walk and the exception reaches
// the caller.
#pragma once

#include <string>
#include <vector>

#include "engine/di/Deps.h"
#include "integration/analytics/CommonParametersProvider.h"
#include "integration/analytics/IAnalyticsService.h"

namespace Integration::Scripts::Analytics {

class AnalyticsService : public IAnalyticsService {
 public:
  using Deps = engine::di::Deps<std::vector<IAnalyticsNetwork*>, CommonParametersProvider>;
  // `networks` in the order their events go out; each outlives the service.
  AnalyticsService(std::vector<IAnalyticsNetwork*> networks,
                   CommonParametersProvider& commonParametersProvider);

  // Init on every network, in list order.
  void Init() override;
  // The common parameters replace same-named ones in `parameters` (a new map when null).
  void Track(const std::string& eventName, EventParameters parameters) override;

 private:
  std::vector<IAnalyticsNetwork*> networks_;
  CommonParametersProvider& commonParametersProvider_;
};

}  // namespace Integration::Scripts::Analytics
