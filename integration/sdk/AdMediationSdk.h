// Local stand-in of the ad-mediation SDK, with the SDK's role calls: start with an app key
// and ad units, load and show interstitials, rewarded videos that load themselves, banners,
// pause notification and the SDK's callbacks. Loads, fills, failures and ad lengths follow
// AdNetworkSettings; time advances only through Update (unscaled seconds, stopped while the
// application is paused). Callbacks are delivered from Update on the main loop, never inside
// the call that caused them. Drawing is not done here: AdOverlay shows the ad on screen.
// Depends on engine/core only.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "integration/sdk/AdNetworkSettings.h"
#include "integration/sdk/DeviceNetwork.h"

namespace Integration::Sdk {

enum class AdKind { Interstitial, Rewarded };
enum class BannerSize { Banner, Large, Smart, Rectangle };
enum class BannerPosition { Top, Bottom };

struct AdError {
  int code = 0;
  std::string description;
};

// Error codes the stand-in reports.
inline constexpr int AD_ERROR_NO_FILL = 509;
inline constexpr int AD_ERROR_NO_CONNECTION = 520;
inline constexpr int AD_ERROR_NOT_READY = 524;
inline constexpr int AD_ERROR_SHOW_FAILED = 1023;
inline constexpr int AD_ERROR_NOT_INITIALISED = 508;

// The ad on screen.
struct ShownAd {
  AdKind kind = AdKind::Interstitial;
  float elapsed = 0.0f;   // seconds shown so far
  float duration = 0.0f;  // seconds to the close button (interstitial) or to the reward (rewarded)
  bool isFinished() const { return elapsed >= duration; }
};

class AdMediationSdk {
 public:
  AdMediationSdk(AdNetworkSettings settings, const DeviceNetwork& network);

  // SDK callbacks.
  engine::Event<> InterstitialAdReady;
  engine::Event<AdError> InterstitialAdLoadFailed;
  engine::Event<AdError> InterstitialAdShowFailed;
  engine::Event<> InterstitialAdClosed;
  engine::Event<bool> RewardedVideoAvailabilityChanged;
  engine::Event<> RewardedVideoAdClosed;
  engine::Event<AdError> RewardedVideoAdShowFailed;
  engine::Event<std::string> RewardedVideoAdRewarded;  // the placement's text form

  // Role calls.
  void Init(const std::string& appKey, const std::vector<std::string>& adUnits);
  void ValidateIntegration();
  void ShouldTrackNetworkState(bool isTracking);
  bool IsInterstitialReady() const;
  bool IsRewardedVideoAvailable() const;
  void LoadInterstitial();
  void ShowInterstitial();
  void ShowRewardedVideo();
  void LoadBanner(BannerSize size, BannerPosition position);
  void DisplayBanner();
  void HideBanner();
  void DestroyBanner();
  void OnApplicationPause(bool isPaused);

  // Stand-in side: advances the network's clock and delivers due callbacks.
  void Update(float unscaledSeconds);
  // The ad on screen, if any.
  const std::optional<ShownAd>& shownAd() const { return shown_; }
  // Whether the player may close the shown ad now (a rewarded video may always be skipped).
  bool CanCloseShownAd() const;
  // The player's close; ignored while the ad may not be closed yet.
  void CloseShownAd();
  // For the presentation: an ad appeared, the ad left the screen.
  engine::Event<const ShownAd&> AdShown;
  engine::Event<> AdHidden;

  const AdNetworkSettings& settings() const { return settings_; }
  bool isInitialised() const { return isInitialised_; }
  bool isPaused() const { return isPaused_; }
  bool isBannerLoaded() const { return isBannerLoaded_; }
  bool isBannerVisible() const { return isBannerVisible_; }

 private:
  enum class Slot { Empty, Loading, Ready, Showing };

  struct Pending {
    float remaining = 0.0f;  // seconds
    std::uint64_t order = 0;
    std::function<void()> fire;
  };

  void After(float seconds, std::function<void()> fire);
  bool RequireInit(const char* call) const;
  bool DrawFill();
  bool DrawShowFailure();
  void StartRewardedLoad(float delay);
  void FinishInterstitialLoad();
  void FinishRewardedLoad();
  void SetRewardedAvailable(bool isAvailable);
  void CloseAd();
  std::string PlacementText() const;

  AdNetworkSettings settings_;
  const DeviceNetwork& network_;
  std::mt19937 random_;
  std::vector<Pending> pending_;
  std::uint64_t nextOrder_ = 0;
  bool isInitialised_ = false;
  bool hasInterstitialUnit_ = false;
  bool hasRewardedUnit_ = false;
  bool hasBannerUnit_ = false;
  bool isTrackingNetwork_ = false;
  bool hadConnection_ = true;
  bool isPaused_ = false;
  Slot interstitial_ = Slot::Empty;
  Slot rewarded_ = Slot::Empty;
  std::optional<ShownAd> shown_;
  bool isBannerLoaded_ = false;
  bool isBannerVisible_ = false;
};

}  // namespace Integration::Sdk
