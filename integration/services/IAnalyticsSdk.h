// The analytics SDK as the game's analytics-SDK network uses it: an asynchronous check of the
// SDK's platform dependencies that answers with a status, and event logging with typed
// parameters. An implementation delivers the check's answer on the main loop, never inside the
// call and never on another thread. Depends on the standard library only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace Integration::Services {

// The outcome of the dependency check: all available, or why not.
enum class DependencyStatus {
  Available,
  UnavailableDisabled,
  UnavailableInvalid,
  UnavailableMissing,
  UnavailablePermission,
  UnavailableUpdateRequired,
  UnavailableUpdating,
  UnavailableOther,
};

inline constexpr std::pair<DependencyStatus, const char*> DEPENDENCY_STATUS_NAMES[] = {
    {DependencyStatus::Available, "Available"},
    {DependencyStatus::UnavailableDisabled, "UnavailableDisabled"},
    {DependencyStatus::UnavailableInvalid, "UnavailableInvalid"},
    {DependencyStatus::UnavailableMissing, "UnavailableMissing"},
    {DependencyStatus::UnavailablePermission, "UnavailablePermission"},
    {DependencyStatus::UnavailableUpdateRequired, "UnavailableUpdateRequired"},
    {DependencyStatus::UnavailableUpdating, "UnavailableUpdating"},
    {DependencyStatus::UnavailableOther, "UnavailableOther"},
};

// "Available", "UnavailableMissing", ...: the status's name.
inline const char* DependencyStatusName(DependencyStatus status) {
  for (const auto& [value, name] : DEPENDENCY_STATUS_NAMES)
    if (value == status) return name;
  return "UnavailableOther";
}
// The status named `name`, as DependencyStatusName writes it; false when there is none.
inline bool DependencyStatusFromName(const std::string& name, DependencyStatus& status) {
  for (const auto& [value, text] : DEPENDENCY_STATUS_NAMES) {
    if (name == text) {
      status = value;
      return true;
    }
  }
  return false;
}

// One typed event parameter: the SDK carries text, 64-bit integers and doubles only.
struct AnalyticsParameter {
  std::string name;
  std::variant<std::string, std::int64_t, double> value;
};

class IAnalyticsSdk {
 public:
  virtual ~IAnalyticsSdk() = default;
  // Checks, and where it can fixes, what the SDK needs on the device; `onComplete` gets the
  // status later on the main loop.
  virtual void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> onComplete) = 0;
  virtual void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) = 0;
};

}  // namespace Integration::Services
