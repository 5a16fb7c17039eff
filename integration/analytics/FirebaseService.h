// The analytics SDK's start and event logging for the analytics-SDK network: Init asks the SDK
// to check its dependencies and, on the main loop, either marks the SDK ready and raises
// OnInitialize or writes an error line. A new instance per request. Depends on the SDK's
// interface (IAnalyticsSdk) and engine/core.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/di/Deps.h"
#include "integration/services/IAnalyticsSdk.h"

namespace Integration::Scripts::Analytics {

class FirebaseService {
 public:
  using Deps = engine::di::Deps<Integration::Services::IAnalyticsSdk>;
  explicit FirebaseService(Integration::Services::IAnalyticsSdk& sdk);

  // Goes from false to true at most once, when the SDK reports every dependency available.
  bool IsFirebaseInitialized = false;
  // Raised once the SDK is ready.
  engine::Event<> OnInitialize;

  // Starts the dependency check; its answer arrives later on the main loop.
  void Init();
  // Hands the event to the SDK with a copy of `parameters`.
  void LogEvent(const std::string& eventName,
                const std::vector<Integration::Services::AnalyticsParameter>& parameters);

 private:
  Integration::Services::IAnalyticsSdk& sdk_;
  // The check's answer is ignored once this service is gone.
  std::shared_ptr<char> alive_ = std::make_shared<char>();
};

}  // namespace Integration::Scripts::Analytics
