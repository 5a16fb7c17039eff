/*
 * Merges the common parameters into an event's map, then passes that one map to each network in
 * turn.
 */
#include "integration/analytics/AnalyticsService.h"

#include <utility>

namespace Integration::Scripts::Analytics {

AnalyticsService::AnalyticsService(std::vector<IAnalyticsNetwork*> networks,
                                   CommonParametersProvider& commonParametersProvider)
    : networks_(std::move(networks)), commonParametersProvider_(commonParametersProvider) {}

void AnalyticsService::Init() {
  for (IAnalyticsNetwork* network : networks_) network->Init();
}

void AnalyticsService::Track(const std::string& eventName, EventParameters parameters) {
  if (!parameters) parameters = MakeParameters();
  // Writes into the caller's own map, so the caller sees the additions too. A passed session_id of
  // 9 goes out as 4 when the current session is 4.
  for (const auto& [name, value] : commonParametersProvider_.GetCommonParameters(eventName))
    parameters->Set(name, value);
  for (IAnalyticsNetwork* network : networks_) network->Track(eventName, parameters);
}

}  // namespace Integration::Scripts::Analytics
