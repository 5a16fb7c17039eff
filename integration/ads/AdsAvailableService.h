// Readiness of ads combined with the device's internet reachability, for windows that must
// choose between offering a video and saying that none is available. Depends on AdsService
// and the reachability interface.
#pragma once

#include "engine/di/Deps.h"
#include "integration/ads/AdsService.h"
#include "integration/services/IReachability.h"

namespace Integration::Scripts::Ads {

class AdsAvailableService {
 public:
  using Deps = engine::di::Deps<AdsService, Integration::Services::IReachability>;
  AdsAvailableService(AdsService& adsService, const Integration::Services::IReachability& network)
      : adsService_(adsService), network_(network) {}

  bool IsRewardedAvailable() const { return HasConnection() && adsService_.RewardedAvailable(); }
  bool IsInterstitialReady() const { return HasConnection() && adsService_.InterstitialReady(); }
  // Any reachability (carrier data or local network).
  bool HasConnection() const {
    return network_.internetReachability() != Integration::Services::NetworkReachability::NotReachable;
  }

 private:
  AdsService& adsService_;
  const Integration::Services::IReachability& network_;
};

}  // namespace Integration::Scripts::Ads
