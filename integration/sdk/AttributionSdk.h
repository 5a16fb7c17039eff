// Local stand-in of the install-attribution SDK (IAttributionSdk): records every call in
// "Analytics/AppsFlyer.jsonl". A developer key is recorded as set, with its length and whether
// the start used the key that was set, never as its text. Depends on the service interfaces
// and SdkCallLog.
#pragma once

#include <string>
#include <utility>

#include "integration/sdk/SdkCallLog.h"
#include "integration/services/IAttributionSdk.h"

namespace Integration::Sdk {

class AttributionSdk : public Integration::Services::IAttributionSdk {
 public:
  explicit AttributionSdk(SdkCallLog log) : log_(std::move(log)) {}

  void SetDeveloperKey(const std::string& developerKey) override;
  void SetIsDebug(bool isDebug) override;
  void SetAppId(const std::string& appId) override;
  void Start(const std::string& developerKey, const std::string& callbackObjectName) override;

  // Stand-in side.
  bool isStarted() const { return isStarted_; }

 private:
  SdkCallLog log_;
  std::string developerKey_;
  bool isStarted_ = false;
};

}  // namespace Integration::Sdk
