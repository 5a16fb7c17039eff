// The trace line of an event that a network hands to its SDK, with the parameters as the SDK
// receives them: {"kind":"analytics","network":..,"event":..,"params":{..}}.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Trace.h"

namespace Integration::Scripts::Analytics {

inline void TraceAnalyticsEvent(const char* network, const std::string& eventName,
                                const nlohmann::ordered_json& params) {
  if (!engine::Trace::IsOpen()) return;
  nlohmann::ordered_json fields;
  fields["network"] = network;
  fields["event"] = eventName;
  fields["params"] = params;
  engine::Trace::Write("analytics", fields);
}

}  // namespace Integration::Scripts::Analytics
