/*
 * Turns a JSON object into checked settings for the analytics and social SDKs. FromJson starts
 * from the defaults and passes each member to ReadMember, which stores it or throws. The first bad
 * member ends the read, so a caller gets either complete settings or an exception.
 */
#include "integration/sdk/AnalyticsSdkSettings.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace Integration::Sdk {

namespace {

std::string StatusNames() {
  std::string names;
  for (const auto& [status, name] : Integration::Services::DEPENDENCY_STATUS_NAMES)
    names += (names.empty() ? "" : ", ") + std::string(name);
  return names;
}

void ReadMember(const std::string& key, const nlohmann::json& value, AnalyticsSdkSettings& settings) {
  if (key == "dependencyStatus") {
    if (!value.is_string() ||
        !Integration::Services::DependencyStatusFromName(value.get<std::string>(), settings.dependencyStatus))
      throw std::invalid_argument("expected one of " + StatusNames());
  } else if (key == "dependencyCheckSeconds") {
    // NaN would pass both range comparisons, since each is false for it, so finiteness is tested
    // separately.
    if (!value.is_number() || !std::isfinite(value.get<double>()) || value.get<double>() < 0.0 ||
        value.get<double>() > 3600.0)
      throw std::invalid_argument("expected a number of seconds from 0 to 3600");
    settings.dependencyCheckSeconds = value.get<float>();
  } else if (key == "socialInitFailures") {
    // A value such as 3.0 is refused because it is stored as a float. An unsigned value too large
    // for int64 turns negative in the conversion and fails the lower bound.
    if (!value.is_number_integer() || value.get<std::int64_t>() < 0 || value.get<std::int64_t>() > 1000000)
      throw std::invalid_argument("expected a whole number from 0 to 1000000");
    settings.socialInitFailures = value.get<std::int32_t>();
  } else {
    throw std::invalid_argument("unknown setting");
  }
}

}  // namespace

AnalyticsSdkSettings AnalyticsSdkSettings::FromJson(const nlohmann::json& json) {
  if (!json.is_object()) throw std::invalid_argument("analytics SDK settings: expected a JSON object");
  AnalyticsSdkSettings settings;
  for (auto it = json.begin(); it != json.end(); ++it) {
    try {
      ReadMember(it.key(), it.value(), settings);
    } catch (const std::invalid_argument& e) {
      // Puts the member's name before the reason, as in "analytics SDK settings:
      // socialInitFailures: expected a whole number from 0 to 1000000".
      throw std::invalid_argument("analytics SDK settings: " + it.key() + ": " + e.what());
    }
  }
  return settings;
}

}  // namespace Integration::Sdk
