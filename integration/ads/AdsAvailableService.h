// Readiness of ads combined with the device's internet reachability, for windows that must
// choose between offering a video and saying that none is available. Depends on AdsService
// and the device network.
#pragma once

#include "engine/di/Deps.h"
#include "integration/ads/AdsService.h"
#include "integration/sdk/DeviceNetwork.h"

namespace Integration::Scripts::Ads {

class AdsAvailableService {
 public:
  using Deps = engine::di::Deps<AdsService, Integration::Sdk::DeviceNetwork>;
  AdsAvailableService(AdsService& adsService, const Integration::Sdk::DeviceNetwork& network)
      : adsService_(adsService), network_(network) {}

  bool IsRewardedAvailable() const { return HasConnection() && adsService_.RewardedAvailable(); }
  bool IsInterstitialReady() const { return HasConnection() && adsService_.InterstitialReady(); }
  // Any reachability (carrier data or local network).
  bool HasConnection() const { return network_.hasConnection(); }

 private:
  AdsService& adsService_;
  const Integration::Sdk::DeviceNetwork& network_;
};

}  // namespace Integration::Scripts::Ads
