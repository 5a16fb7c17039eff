// IAdsAdapter over the ad-mediation SDK: starts it with the app key and the three ad units,
// turns its callbacks into the adapter's events and passes the application's pause state on.
// Holds the two app keys (configuration values); never logs them. Depends on the SDK's
// interface (IAdMediation), the engine-event broadcaster and engine/core.
#pragma once

#include <memory>
#include <string>

#include "app/base/MonoEventsBroadcaster.h"
#include "engine/di/Deps.h"
#include "integration/ads/IAdsAdapter.h"
#include "integration/services/IAdMediation.h"

namespace Integration::Scripts::Ads {

class IronSourceAdsAdapter : public IAdsAdapter {
 public:
  using Deps = engine::di::Deps<std::string, std::string, Core::MonoEventsBroadcaster,
                                Integration::Services::IAdMediation>;
  IronSourceAdsAdapter(std::string ironSourceIosKey, std::string ironSourceAndroidKey,
                       Core::MonoEventsBroadcaster& monoEventsBroadcaster,
                       Integration::Services::IAdMediation& sdk);

  void Initialize() override;
  engine::Event<bool>& RewardedVideoAvailabilityChangedEvent() override {
    return rewardedVideoAvailabilityChanged_;
  }
  engine::Event<>& InterstitialAdReadyEvent() override { return interstitialAdReady_; }
  engine::Event<>& RewardedCloseEvent() override { return rewardedClose_; }
  engine::Event<std::string>& RewardedFailedEvent() override { return rewardedFailed_; }
  engine::Event<std::string>& RewardedRewardedEvent() override { return rewardedRewarded_; }
  engine::Event<>& InterstitialCloseEvent() override { return interstitialClose_; }
  engine::Event<std::string>& InterstitialFailedEvent() override { return interstitialFailed_; }
  bool IsInterstitialReady() const override { return sdk_.IsInterstitialReady(); }
  bool IsRewardedAvailable() const override { return sdk_.IsRewardedVideoAvailable(); }
  void ShowInterstitial() override { sdk_.ShowInterstitial(); }
  void ShowRewarded() override { sdk_.ShowRewardedVideo(); }
  void LoadInterstitial() override { sdk_.LoadInterstitial(); }
  void HideBanner() override { sdk_.HideBanner(); }
  void DestroyBanner() override { sdk_.DestroyBanner(); }
  void ShowBanner() override { sdk_.DisplayBanner(); }
  void LoadBanner(const std::string& bannerSize, const std::string& bannerPosition) override;

 private:
  engine::Event<bool> rewardedVideoAvailabilityChanged_;
  engine::Event<> interstitialAdReady_;
  engine::Event<> rewardedClose_;
  engine::Event<std::string> rewardedFailed_;
  engine::Event<std::string> rewardedRewarded_;
  engine::Event<> interstitialClose_;
  engine::Event<std::string> interstitialFailed_;
  std::string ironSourceIosKey_;
  std::string ironSourceAndroidKey_;
  Core::MonoEventsBroadcaster& monoEventsBroadcaster_;
  Integration::Services::IAdMediation& sdk_;
  // Handlers given to the SDK and the broadcaster are skipped once this adapter is gone.
  std::shared_ptr<char> alive_ = std::make_shared<char>();
  bool isInitialised_ = false;
};

}  // namespace Integration::Scripts::Ads
