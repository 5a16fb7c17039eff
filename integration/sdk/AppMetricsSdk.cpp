/*
 * Records each reported event as one JSON line holding the call, the event name and its
 * parameters, in that order because ordered_json keeps insertion order.
 */
#include "integration/sdk/AppMetricsSdk.h"

#include "integration/services/EventParametersJson.h"

namespace Integration::Sdk {

void AppMetricsSdk::ReportEvent(const std::string& name,
                                const Integration::Services::ParameterMap& parameters) {
  nlohmann::ordered_json line;
  line["call"] = "ReportEvent";
  line["name"] = name;
  line["parameters"] = Integration::Services::ParametersToJson(parameters);
  log_.Write(line);
}

}  // namespace Integration::Sdk
