// Event parameters as JSON objects, in their order: how the trace and the stand-ins' records
// show what an SDK received. Text, numbers and bools keep their JSON kind; null stays null.
// Depends on nlohmann-json.
#pragma once

#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "integration/services/EventParameters.h"
#include "integration/services/IAnalyticsSdk.h"

namespace Integration::Services {

inline nlohmann::ordered_json ParametersToJson(const ParameterMap& parameters) {
  nlohmann::ordered_json object = nlohmann::ordered_json::object();
  for (const auto& [name, value] : parameters) {
    object[name] = std::visit(
        [](const auto& v) -> nlohmann::ordered_json {
          if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::monostate>)
            return nullptr;
          else
            return v;
        },
        value);
  }
  return object;
}

inline nlohmann::ordered_json ParametersToJson(const std::vector<AnalyticsParameter>& parameters) {
  nlohmann::ordered_json object = nlohmann::ordered_json::object();
  for (const AnalyticsParameter& parameter : parameters)
    object[parameter.name] =
        std::visit([](const auto& v) { return nlohmann::ordered_json(v); }, parameter.value);
  return object;
}

}  // namespace Integration::Services
