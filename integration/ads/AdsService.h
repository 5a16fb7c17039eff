// The game's only door to advertising: interstitials before transitions (gated by the remote
// switches, the placement list and the per-process cap), rewarded videos, banners. Every show
// request answers a bool exactly once: false at once when it cannot be served, otherwise when
// the SDK reports the close (or the failure), and false when it reports neither within a
// bound of frame time, whatever the SDK does (a late report is then ignored with one line).
// Every request and answer goes to the trace as an "ad" line. Depends on IAdsAdapter,
// GameRemoteConfig and engine/async.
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
  // An interstitial waits for its close or failure at most the remote "ad_inter_timeout"
  // (seconds of unscaled frame time); a value outside 1..MAX_INTER_TIMEOUT_SECONDS waits
  // DEFAULT_INTER_TIMEOUT_SECONDS instead.
  static constexpr int DEFAULT_INTER_TIMEOUT_SECONDS = 30;
  static constexpr int MAX_INTER_TIMEOUT_SECONDS = 600;
  // A rewarded video waits for its close or failure at most this long (seconds of unscaled
  // frame time): generous, since the player must watch it to the end to be paid.
  static constexpr float REWARDED_TIMEOUT_SECONDS = 300.0f;

  // The bound of the next interstitial; an error line when "ad_inter_timeout" is out of range.
  float InterstitialTimeoutSeconds() const;

 private:
  struct InterstitialCall;
  struct RewardedCall;
  engine::Task<bool> ShowInterstitialAwaitable();
  void CloseInterstitial();
  void LoadNextInterstitial();
  void RemoveListeners(const InterstitialCall& call);
  void RemoveListeners(const RewardedCall& call);
  void InterstitialLateAnswer(const std::shared_ptr<InterstitialCall>& call, const std::string& what);
  void RewardedLateAnswer(const std::shared_ptr<RewardedCall>& call, const std::string& what);
  engine::Task<void> TimeOutInterstitial(std::shared_ptr<InterstitialCall> call, float seconds);
  engine::Task<void> TimeOutRewarded(std::shared_ptr<RewardedCall> call);
  void FinishRewarded(const std::shared_ptr<RewardedCall>& call, bool result);
  engine::Task<void> FinishRewardedAfterGrace(std::shared_ptr<RewardedCall> call);

  IAdsAdapter& adsAdapter_;
  RemoteConfig::GameRemoteConfig& gameRemoteConfig_;
  engine::RoutineScheduler& scheduler_;
  std::int32_t intersCounter_ = 0;
  // The last request of each kind that timed out, still listening for the SDK's late report
  // so that it is ignored with one line; a new request of that kind takes over the events.
  std::shared_ptr<InterstitialCall> timedOutInterstitial_;
  std::shared_ptr<RewardedCall> timedOutRewarded_;
};

}  // namespace Integration::Scripts::Ads
