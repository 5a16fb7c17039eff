// The game's only door to advertising: interstitials before transitions (gated by the remote
// switches, the placement list and the per-process cap), rewarded videos, banners. Every show
// request answers a bool: false at once when it cannot be served, otherwise when the SDK
// reports the close (or the failure). Every request and answer goes to the trace as an "ad"
// line. Depends on IAdsAdapter, GameRemoteConfig and engine/async.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/async/RoutineScheduler.h"
#include "engine/async/Task.h"
#include "engine/core/Event.h"
#include "engine/core/Lifetime.h"
#include "engine/di/Deps.h"
#include "engine/di/Lifecycle.h"
#include "integration/ads/IAdsAdapter.h"
#include "integration/remoteconfig/GameRemoteConfig.h"

namespace Integration::Scripts::Ads {

class AdsService : public engine::di::IInitializable, public engine::Lifetime {
 public:
  using Deps = engine::di::Deps<IAdsAdapter, RemoteConfig::GameRemoteConfig, engine::RoutineScheduler>;
  AdsService(IAdsAdapter& adsAdapter, RemoteConfig::GameRemoteConfig& gameRemoteConfig,
             engine::RoutineScheduler& scheduler);

  engine::Event<> OnInterstitialClose;
  engine::Event<> OnInterstitialReady;
  engine::Event<bool> OnRewardedVideoAvailability;
  engine::Event<std::string> OnRewardedPlacement;  // a rewarded video paid; the placement text

  // Starts the SDK.
  void Initialize() override;
  // True only if an interstitial was shown and closed at `placement`.
  engine::Task<bool> ShowInterstitialAwaitable(std::string placement);
  // True only if the SDK granted the reward within a second of the close.
  engine::Task<bool> ShowRewardedAwaitable();
  bool RewardedAvailable() const;
  bool InterstitialReady() const;
  void LoadBanner(const std::string& bannerSize, const std::string& bannerPosition);
  void ShowBanner();
  void HideBanner();
  void DestroyBanner();

  // Interstitials shown and closed through the placement gate in this process.
  std::int32_t intersCounter() const { return intersCounter_; }

  // How long after a rewarded close a late reward still counts.
  static constexpr int REWARD_GRACE_MS = 1000;

 private:
  struct RewardedCall;
  engine::Task<bool> ShowInterstitialAwaitable();
  void CloseInterstitial();
  void FinishRewarded(const std::shared_ptr<RewardedCall>& call, bool result);
  engine::Task<void> FinishRewardedAfterGrace(std::shared_ptr<RewardedCall> call);

  IAdsAdapter& adsAdapter_;
  RemoteConfig::GameRemoteConfig& gameRemoteConfig_;
  engine::RoutineScheduler& scheduler_;
  std::int32_t intersCounter_ = 0;
};

}  // namespace Integration::Scripts::Ads
