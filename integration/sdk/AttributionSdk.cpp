/*
 * Records the attribution calls and remembers the developer key, so that Start can tell whether it
 * was given the same one. Only a key's length and that comparison reach the log.
 */
#include "integration/sdk/AttributionSdk.h"

namespace Integration::Sdk {

void AttributionSdk::SetDeveloperKey(const std::string& developerKey) {
  developerKey_ = developerKey;
  log_.Write({{"call", "SetDeveloperKey"}, {"keyLength", developerKey.size()}});
}

void AttributionSdk::SetIsDebug(bool isDebug) {
  log_.Write({{"call", "SetIsDebug"}, {"isDebug", isDebug}});
}

void AttributionSdk::SetAppId(const std::string& appId) {
  log_.Write({{"call", "SetAppId"}, {"appId", appId}});
}

void AttributionSdk::Start(const std::string& developerKey, const std::string& callbackObjectName) {
  isStarted_ = true;
  // An empty stored key counts as not set: Start before SetDeveloperKey records isKeyAsSet false,
  // even when its own key is empty too.
  log_.Write({{"call", "Start"},
              {"keyLength", developerKey.size()},
              {"isKeyAsSet", !developerKey_.empty() && developerKey == developerKey_},
              {"callbackObjectName", callbackObjectName}});
}

}  // namespace Integration::Sdk
