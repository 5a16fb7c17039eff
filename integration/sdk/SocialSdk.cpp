/*
 * Queues initialisation requests and completes them from Update, failing a set number before the
 * first success. Each request uses up one failure until none are left; after that isInitialized_
 * stays true. Callbacks carry no result, so a caller learns the outcome from IsInitialized.
 */
#include "integration/sdk/SocialSdk.h"

#include <utility>

#include "integration/services/EventParametersJson.h"

namespace Integration::Sdk {

SocialSdk::SocialSdk(std::int32_t initFailures, SdkCallLog log)
    : failuresLeft_(initFailures), log_(std::move(log)) {}

void SocialSdk::Init(std::function<void()> onInitComplete) {
  log_.Write({{"call", "Init"}});
  pending_.push_back(std::move(onInitComplete));
}

void SocialSdk::ActivateApp() {
  log_.Write({{"call", "ActivateApp"}});
}

void SocialSdk::LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                            const Integration::Services::ParameterMap& parameters) {
  nlohmann::ordered_json line;
  line["call"] = "LogAppEvent";
  line["name"] = name;
  // A missing sum is written as null, which keeps it distinct from a sum of 0.
  line["valueToSum"] = valueToSum ? nlohmann::ordered_json(*valueToSum) : nlohmann::ordered_json(nullptr);
  line["parameters"] = Integration::Services::ParametersToJson(parameters);
  log_.Write(line);
}

void SocialSdk::Update() {
  // Initialisations started by these callbacks complete at the next Update.
  std::vector<std::function<void()>> completing = std::move(pending_);
  pending_.clear();
  for (auto& onInitComplete : completing) {
    // With initFailures at 2 and three queued requests, the callbacks of a single Update see
    // false, false and true.
    if (!isInitialized_) {
      if (failuresLeft_ > 0)
        --failuresLeft_;
      else
        isInitialized_ = true;
    }
    log_.Write({{"answer", "Init"}, {"isInitialized", isInitialized_}});
    // The state is settled before the callback runs, so IsInitialized gives this request's
    // outcome. An empty callback is skipped, but its request still counts and is recorded.
    if (onInitComplete) onInitComplete();
  }
}

}  // namespace Integration::Sdk
