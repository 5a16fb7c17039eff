// The install-attribution SDK as the game's attribution network uses it: the developer key, the
// debug mode, the application id and the start with the key and the name of the object that
// receives the SDK's callbacks. It takes no game events. The developer key identifies the game
// to the service: an implementation never writes it anywhere. Depends on the standard library only.
#pragma once

#include <string>

namespace Integration::Services {

class IAttributionSdk {
 public:
  virtual ~IAttributionSdk() = default;
  virtual void SetDeveloperKey(const std::string& developerKey) = 0;
  virtual void SetIsDebug(bool isDebug) = 0;
  virtual void SetAppId(const std::string& appId) = 0;
  virtual void Start(const std::string& developerKey, const std::string& callbackObjectName) = 0;
};

}  // namespace Integration::Services
