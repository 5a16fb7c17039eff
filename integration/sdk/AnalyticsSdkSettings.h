// Tuning of the local analytics SDK stand-ins: the dependency status the analytics SDK's check
// answers and how long it takes, and how many initialisations of the social SDK fail before
// one succeeds. Read from "AnalyticsSdk.json" in the data folder when present. Depends on
// nlohmann-json and the service interfaces.
#pragma once

#include <cstdint>

#include <nlohmann/json.hpp>

#include "integration/services/IAnalyticsSdk.h"

namespace Integration::Sdk {

struct AnalyticsSdkSettings {
  Integration::Services::DependencyStatus dependencyStatus =
      Integration::Services::DependencyStatus::Available;
  // Frame time from the dependency check's start to the frame that delivers its answer.
  float dependencyCheckSeconds = 0.5f;  // seconds
  // Initialisations of the social SDK that fail before one succeeds.
  std::int32_t socialInitFailures = 0;

  // Reads the members present in `json` (an object); throws std::invalid_argument naming the
  // member that is unknown, of the wrong type or out of range.
  static AnalyticsSdkSettings FromJson(const nlohmann::json& json);
};

}  // namespace Integration::Sdk
