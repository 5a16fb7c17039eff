// The social SDK's app events as the game's social-SDK network uses them: whether the SDK is
// initialised, its initialisation with a completion callback, app activations and app events.
// An implementation calls the completion callback on the main loop, never inside Init.
// Depends on the standard library only.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "integration/services/EventParameters.h"

namespace Integration::Services {

class ISocialSdk {
 public:
  virtual ~ISocialSdk() = default;
  virtual bool IsInitialized() const = 0;
  // Starts the initialisation; `onInitComplete` runs when it has ended, successfully or not
  // (ask IsInitialized).
  virtual void Init(std::function<void()> onInitComplete) = 0;
  // Reports that the app was opened or brought back.
  virtual void ActivateApp() = 0;
  // An app event: its name, an optional value to sum and its parameters.
  virtual void LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                           const ParameterMap& parameters) = 0;
};

}  // namespace Integration::Services
