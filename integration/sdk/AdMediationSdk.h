// Local stand-in of the ad-mediation SDK: implements the role calls and callbacks the game
// uses (IAdMediation), plus an interstitial load-failure callback, a clock and the on-screen
// ad that only a stand-in has. Loads, fills, failures and ad lengths follow AdNetworkSettings;
// time advances only through Update (unscaled seconds, stopped while the application is
// paused). Callbacks are delivered from Update on the main loop, never inside the call that
// caused them. Drawing is not done here: AdOverlay shows the ad on screen.
// Depends on engine/core and the service interfaces.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "integration/sdk/AdNetworkSettings.h"
#include "integration/services/IAdMediation.h"
#include "integration/services/IReachability.h"

namespace Integration::Sdk {

using Integration::Services::AdError;
using Integration::Services::BannerPosition;
using Integration::Services::BannerSize;

enum class AdKind { Interstitial, Rewarded };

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

class AdMediationSdk : public Integration::Services::IAdMediation {
 public:
  AdMediationSdk(AdNetworkSettings settings, const Integration::Services::IReachability& network);

  // Role calls.
  void Init(const std::string& appKey, const std::vector<std::string>& adUnits) override;
  void ValidateIntegration() override;
  void ShouldTrackNetworkState(bool isTracking) override;
  bool IsInterstitialReady() const override;
  bool IsRewardedVideoAvailable() const override;
  void LoadInterstitial() override;
  void ShowInterstitial() override;
  void ShowRewardedVideo() override;
  void LoadBanner(BannerSize size, BannerPosition position) override;
  void DisplayBanner() override;
  void HideBanner() override;
  void DestroyBanner() override;
  void OnApplicationPause(bool isPaused) override;

  // Stand-in side from here on.
  // A requested interstitial could not be loaded (no unit, no connection, no fill).
  engine::Event<AdError> InterstitialAdLoadFailed;

  // Advances the network's clock and delivers due callbacks.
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
  bool HasConnection() const;

  AdNetworkSettings settings_;
  const Integration::Services::IReachability& network_;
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
