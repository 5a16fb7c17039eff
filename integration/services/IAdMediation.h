// The ad-mediation SDK as the game's ads adapter uses it: start with an app key and ad units,
// the readiness queries, shows, loads, banners, the application's pause state, and the SDK's
// callbacks. An implementation raises the callbacks on the main loop, never inside the call
// that caused them. Depends on engine/core only.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace Integration::Services {

enum class BannerSize { Banner, Large, Smart, Rectangle };
enum class BannerPosition { Top, Bottom };

// A failure the SDK reports: its numeric code and its description.
struct AdError {
  int code = 0;
  std::string description;
};

class IAdMediation {
 public:
  virtual ~IAdMediation() = default;

  // The SDK's callbacks the adapter listens to.
  engine::Event<> InterstitialAdReady;
  engine::Event<AdError> InterstitialAdShowFailed;
  engine::Event<> InterstitialAdClosed;
  engine::Event<bool> RewardedVideoAvailabilityChanged;
  engine::Event<> RewardedVideoAdClosed;
  engine::Event<AdError> RewardedVideoAdShowFailed;
  engine::Event<std::string> RewardedVideoAdRewarded;  // the placement's text form

  // `appKey` identifies the app to the network and is never logged; units such as "interstitial".
  virtual void Init(const std::string& appKey, const std::vector<std::string>& adUnits) = 0;
  // A diagnostic report of the integration in the log.
  virtual void ValidateIntegration() = 0;
  virtual void ShouldTrackNetworkState(bool isTracking) = 0;
  virtual bool IsInterstitialReady() const = 0;
  virtual bool IsRewardedVideoAvailable() const = 0;
  virtual void LoadInterstitial() = 0;
  virtual void ShowInterstitial() = 0;
  virtual void ShowRewardedVideo() = 0;
  virtual void LoadBanner(BannerSize size, BannerPosition position) = 0;
  virtual void DisplayBanner() = 0;
  virtual void HideBanner() = 0;
  virtual void DestroyBanner() = 0;
  virtual void OnApplicationPause(bool isPaused) = 0;
};

}  // namespace Integration::Services
