// Local stand-in of the social SDK's app events (ISocialSdk). An initialisation completes at the
// next Update on the main loop: the first socialInitFailures of them fail, later ones succeed.
// Every call and completion is recorded in "Analytics/Facebook.jsonl". Depends on the service
// interfaces and SdkCallLog.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "integration/sdk/SdkCallLog.h"
#include "integration/services/ISocialSdk.h"

namespace Integration::Sdk {

class SocialSdk : public Integration::Services::ISocialSdk {
 public:
  SocialSdk(std::int32_t initFailures, SdkCallLog log);

  bool IsInitialized() const override { return isInitialized_; }
  void Init(std::function<void()> onInitComplete) override;
  void ActivateApp() override;
  void LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                   const Integration::Services::ParameterMap& parameters) override;

  // Stand-in side: completes the initialisations started before this call.
  void Update();

 private:
  std::int32_t failuresLeft_ = 0;
  SdkCallLog log_;
  bool isInitialized_ = false;
  std::vector<std::function<void()>> pending_;
};

}  // namespace Integration::Sdk
