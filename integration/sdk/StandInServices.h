// The local stand-ins of one run's outside services: the remote-settings store, the device's
// reachability, the ad network with its on-screen overlay and the four analytics SDKs. Owns
// them all and drives the ad network, the overlay and the analytics SDKs from the engine's
// frame; at application end it joins the analytics SDK's worker. Binds nothing: the program binds each
// stand-in into the project context under its role's interface. Depends on engine/core.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Fwd.h"
#include "integration/sdk/AdMediationSdk.h"
#include "integration/sdk/AdNetworkSettings.h"
#include "integration/sdk/AdOverlay.h"
#include "integration/sdk/AnalyticsSdk.h"
#include "integration/sdk/AnalyticsSdkSettings.h"
#include "integration/sdk/AppMetricsSdk.h"
#include "integration/sdk/AttributionSdk.h"
#include "integration/sdk/DeviceNetwork.h"
#include "integration/sdk/RemoteSettingsStore.h"
#include "integration/sdk/SocialSdk.h"

namespace engine {
class DataFolder;
}

namespace Integration::Sdk {

// How a run sets up its stand-ins.
struct StandInOptions {
  std::string remoteSettingsText;  // JSON object the settings server answers; empty: no values
  bool isOffline = false;          // no reachability; the settings server cannot be reached
  bool isBotRun = false;           // nobody taps: ads close by themselves after their duration
};

// How the analytics SDK stand-ins behave and where they record what they receive.
struct AnalyticsStandIns {
  AnalyticsSdkSettings settings;
  engine::DataFolder* recordFolder = nullptr;  // "Analytics/*.jsonl" go here; null: not recorded
  CheckRunner checkRunner = DefaultCheckRunner();
};

class StandInServices {
 public:
  // Seconds after an ad's duration at which a bot run's ads close, unless AdNetwork.json says.
  static constexpr float BOT_AUTO_CLOSE_SECONDS = 0.5f;

  // The stand-ins of a program run: ad-network tuning from "AdNetwork.json" and analytics SDK
  // tuning from "AnalyticsSdk.json" in `folder` when present, remote settings from `options`,
  // fetched once; the analytics SDKs record into `folder`. A refused ad-network setting is an
  // error line and keeps its default. Throws std::runtime_error naming the file and the
  // problem of the other inputs.
  static std::unique_ptr<StandInServices> ForRun(engine::Engine& engine, engine::DataFolder& folder,
                                                 const StandInOptions& options);

  StandInServices(engine::Engine& engine, AdNetworkSettings settings, AnalyticsStandIns analytics = {});
  ~StandInServices();
  StandInServices(const StandInServices&) = delete;
  StandInServices& operator=(const StandInServices&) = delete;

  RemoteSettingsStore& remoteSettings() { return remoteSettings_; }
  DeviceNetwork& network() { return network_; }
  AdMediationSdk& adNetwork() { return *adNetwork_; }
  AdOverlay& overlay() { return *overlay_; }
  AnalyticsSdk& analyticsSdk() { return *analyticsSdk_; }
  SocialSdk& socialSdk() { return socialSdk_; }
  AppMetricsSdk& appMetrics() { return appMetrics_; }
  AttributionSdk& attribution() { return attribution_; }
  // Offline: no reachability, and the settings server cannot be reached.
  void SetOffline(bool isOffline);

 private:
  engine::Engine& engine_;
  RemoteSettingsStore remoteSettings_;
  DeviceNetwork network_;
  std::unique_ptr<AdMediationSdk> adNetwork_;
  std::unique_ptr<AdOverlay> overlay_;
  std::unique_ptr<AnalyticsSdk> analyticsSdk_;
  SocialSdk socialSdk_;
  AppMetricsSdk appMetrics_;
  AttributionSdk attribution_;
  engine::HandlerId tickHandler_ = 0;
  engine::HandlerId shutdownHandler_ = 0;
};

}  // namespace Integration::Sdk
