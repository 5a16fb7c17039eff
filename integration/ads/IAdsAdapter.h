// The contract between the ads service and an ad-mediation SDK: start-up, the SDK's reports
// as events, readiness queries, shows, loads and banners. Depends on engine/core only.
#pragma once

#include <string>

#include "engine/core/Event.h"

namespace Integration::Scripts::Ads {

class IAdsAdapter {
 public:
  virtual ~IAdsAdapter() = default;

  virtual void Initialize() = 0;
  // A rewarded video is now available (true) or not (false).
  virtual engine::Event<bool>& RewardedVideoAvailabilityChangedEvent() = 0;
  virtual engine::Event<>& InterstitialAdReadyEvent() = 0;
  virtual engine::Event<>& RewardedCloseEvent() = 0;
  // Error text "code : description".
  virtual engine::Event<std::string>& RewardedFailedEvent() = 0;
  // The placement's text form.
  virtual engine::Event<std::string>& RewardedRewardedEvent() = 0;
  virtual engine::Event<>& InterstitialCloseEvent() = 0;
  // An interstitial that was asked for could not be shown; error text "code : description".
  // Lets an interstitial request answer instead of waiting for a close that never comes.
  virtual engine::Event<std::string>& InterstitialFailedEvent() = 0;
  virtual bool IsInterstitialReady() const = 0;
  virtual bool IsRewardedAvailable() const = 0;
  virtual void ShowInterstitial() = 0;
  virtual void ShowRewarded() = 0;
  virtual void LoadInterstitial() = 0;
  virtual void HideBanner() = 0;
  virtual void DestroyBanner() = 0;
  virtual void ShowBanner() = 0;
  // Size "BANNER", "LARGE", "SMART" or "RECTANGLE"; position "TOP" or "BOTTOM".
  virtual void LoadBanner(const std::string& bannerSize, const std::string& bannerPosition) = 0;
};

}  // namespace Integration::Scripts::Ads
