/*
 * Turns the SDK's asynchronous dependency answer into the flag and event that the network waits
 * for, and traces each event before handing it over. LogEvent does not test the flag, so its
 * caller has to.
 */
#include "integration/analytics/FirebaseService.h"

#include "engine/core/Log.h"
#include "integration/analytics/AnalyticsTrace.h"
#include "integration/services/EventParametersJson.h"

namespace Integration::Scripts::Analytics {

using Integration::Services::DependencyStatus;

FirebaseService::FirebaseService(Integration::Services::IAnalyticsSdk& sdk) : sdk_(sdk) {}

void FirebaseService::Init() {
  std::weak_ptr<char> alive = alive_;
  sdk_.CheckAndFixDependenciesAsync([this, alive](DependencyStatus status) {
    if (alive.expired()) return;
    if (status == DependencyStatus::Available) {
      // The flag is set before the event is raised because the subscriber FlushFirebaseEvents
      // tests it and would otherwise replay nothing.
      IsFirebaseInitialized = true;
      OnInitialize.Invoke();
    } else {
      engine::Log::Error(std::string("Could not resolve all Firebase dependencies: ") +
                         Integration::Services::DependencyStatusName(status));
    }
  });
}

void FirebaseService::LogEvent(const std::string& eventName,
                               const std::vector<Integration::Services::AnalyticsParameter>& parameters) {
  const std::vector<Integration::Services::AnalyticsParameter> copy = parameters;
  TraceAnalyticsEvent("Firebase", eventName, Integration::Services::ParametersToJson(copy));
  sdk_.LogEvent(eventName, copy);
}

}  // namespace Integration::Scripts::Analytics
