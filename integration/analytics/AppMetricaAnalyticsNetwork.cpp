/*
 * Traces each event and then reports it to the SDK, both from the same map.
 */
#include "integration/analytics/AppMetricaAnalyticsNetwork.h"

#include "integration/analytics/AnalyticsTrace.h"
#include "integration/services/EventParametersJson.h"

namespace Integration::Scripts::Analytics {

void AppMetricaAnalyticsNetwork::Track(const std::string& eventName, EventParameters parameters) {
  // Stands in for a null pointer; it must live until ReportEvent returns, since `sent` may refer
  // to it.
  const ParameterMap empty;
  const ParameterMap& sent = parameters ? *parameters : empty;
  TraceAnalyticsEvent("AppMetrica", eventName, Integration::Services::ParametersToJson(sent));
  sdk_.ReportEvent(eventName, sent);
}

}  // namespace Integration::Scripts::Analytics
