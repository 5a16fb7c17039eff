// The outside world of one run, as local stand-ins: the remote-settings store, the device's
// network reachability and the ad network with its on-screen overlay. Owns all four and
// drives the network from the engine's frame. The program makes one and installs it as the
// current environment; the integration installers bind its parts into their context (or,
// when none is installed, make a default one owned by that context). Depends on engine/core.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Fwd.h"
#include "integration/sdk/AdMediationSdk.h"
#include "integration/sdk/AdNetworkSettings.h"
#include "integration/sdk/AdOverlay.h"
#include "integration/sdk/DeviceNetwork.h"
#include "integration/sdk/RemoteSettingsStore.h"

namespace engine {
class DataFolder;
}
namespace engine::di {
class Context;
}

namespace Integration::Sdk {

// How a run sets up its outside world.
struct SdkRunOptions {
  std::string remoteSettingsText;  // JSON object the settings server answers; empty: no values
  bool isOffline = false;          // no reachability; the settings server cannot be reached
  bool isBotRun = false;           // nobody taps: ads close by themselves after their duration
};

class SdkEnvironment {
 public:
  // Seconds after an ad's duration at which a bot run's ads close, unless AdNetwork.json says.
  static constexpr float BOT_AUTO_CLOSE_SECONDS = 0.5f;

  // The environment of a program run: ad-network tuning from "AdNetwork.json" in `folder`
  // when present, remote settings from `options`, fetched once. Throws std::runtime_error
  // naming the file and the problem.
  static std::unique_ptr<SdkEnvironment> ForRun(engine::Engine& engine, const engine::DataFolder& folder,
                                                const SdkRunOptions& options);

  SdkEnvironment(engine::Engine& engine, AdNetworkSettings settings);
  ~SdkEnvironment();
  SdkEnvironment(const SdkEnvironment&) = delete;
  SdkEnvironment& operator=(const SdkEnvironment&) = delete;

  RemoteSettingsStore& remoteSettings() { return remoteSettings_; }
  DeviceNetwork& network() { return network_; }
  AdMediationSdk& adNetwork() { return *adNetwork_; }
  AdOverlay& overlay() { return *overlay_; }
  // Offline: no reachability, and the settings server cannot be reached.
  void SetOffline(bool isOffline);

  // The environment the program installed, or null. Installing replaces the previous one;
  // the environment clears itself when destroyed.
  static SdkEnvironment* Current();
  static void SetCurrent(SdkEnvironment* environment);

  // Binds RemoteSettingsStore, DeviceNetwork and AdMediationSdk in `context` unless it or an
  // ancestor already does: from the current environment, or a default one the context owns.
  static void BindInto(engine::di::Context& context);

 private:
  engine::Engine& engine_;
  RemoteSettingsStore remoteSettings_;
  DeviceNetwork network_;
  std::unique_ptr<AdMediationSdk> adNetwork_;
  std::unique_ptr<AdOverlay> overlay_;
  engine::HandlerId tickHandler_ = 0;
  engine::HandlerId shutdownHandler_ = 0;
};

}  // namespace Integration::Sdk
