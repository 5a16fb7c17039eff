#include "integration/ads/AdsService.h"

#include "engine/async/TaskCompletionSource.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"

namespace Integration::Scripts::Ads {

namespace {

void TraceAd(const char* event, const std::string& placement, const char* outcome = nullptr) {
  nlohmann::ordered_json fields = {{"event", event}};
  if (!placement.empty()) fields["placement"] = placement;
  if (outcome != nullptr) fields["outcome"] = outcome;
  engine::Trace::Write("ad", fields);
}

engine::Task<bool> Answer(bool value) {
  co_return value;
}

}  // namespace

struct AdsService::RewardedCall {
  explicit RewardedCall(engine::RoutineScheduler& scheduler) : completion(scheduler) {}
  engine::TaskCompletionSource<bool> completion;
  bool isRewarded = false;
  bool isClosed = false;
  engine::HandlerId failedListener = 0;
  engine::HandlerId closeListener = 0;
  engine::HandlerId rewardedListener = 0;
};

AdsService::AdsService(IAdsAdapter& adsAdapter, RemoteConfig::GameRemoteConfig& gameRemoteConfig,
                       engine::RoutineScheduler& scheduler)
    : adsAdapter_(adsAdapter), gameRemoteConfig_(gameRemoteConfig), scheduler_(scheduler) {
  adsAdapter_.InterstitialAdReadyEvent().Add(LifetimeToken(), [this] { OnInterstitialReady.Invoke(); });
  adsAdapter_.RewardedVideoAvailabilityChangedEvent().Add(
      LifetimeToken(), [this](bool isAvailable) { OnRewardedVideoAvailability.Invoke(isAvailable); });
}

void AdsService::Initialize() {
  adsAdapter_.Initialize();
}

engine::Task<bool> AdsService::ShowInterstitialAwaitable(std::string placement) {
  TraceAd("interstitial_request", placement);
  const char* refusal = nullptr;
  if (!gameRemoteConfig_.interEnabled) {
    refusal = "disabled";
  } else if (!gameRemoteConfig_.InterPlacements.HasPlacement(placement)) {
    refusal = "placement_not_listed";
  } else if (intersCounter_ > gameRemoteConfig_.maxIntersPerSession) {
    refusal = "session_cap";
  }
  if (refusal != nullptr) {
    TraceAd("interstitial_result", placement, refusal);
    co_return false;
  }
  std::weak_ptr<const void> alive = LifetimeToken();
  bool isShown = co_await ShowInterstitialAwaitable();
  if (alive.expired()) co_return false;
  if (isShown) ++intersCounter_;
  TraceAd("interstitial_result", placement, isShown ? "shown" : "not_shown");
  co_return isShown;
}

engine::Task<bool> AdsService::ShowInterstitialAwaitable() {
  if (!adsAdapter_.IsInterstitialReady()) {
    TraceAd("interstitial_show", "", "not_ready");
    return Answer(false);
  }
  struct InterstitialCall {
    explicit InterstitialCall(engine::RoutineScheduler& scheduler) : completion(scheduler) {}
    engine::TaskCompletionSource<bool> completion;
    engine::HandlerId closeListener = 0;
    engine::HandlerId failedListener = 0;
  };
  auto call = std::make_shared<InterstitialCall>(scheduler_);
  auto removeListeners = [this, call] {
    adsAdapter_.InterstitialCloseEvent().Remove(call->closeListener);
    adsAdapter_.InterstitialFailedEvent().Remove(call->failedListener);
  };
  call->closeListener =
      adsAdapter_.InterstitialCloseEvent().Add(LifetimeToken(), [this, call, removeListeners] {
        removeListeners();
        CloseInterstitial();
        call->completion.TrySetResult(true);
      });
  call->failedListener = adsAdapter_.InterstitialFailedEvent().Add(
      LifetimeToken(), [this, call, removeListeners](std::string error) {
        engine::Log::Error(error);
        removeListeners();
        TraceAd("interstitial_show", "", "failed");
        // Nothing is loaded after a failed show; start on the next one.
        adsAdapter_.LoadInterstitial();
        call->completion.TrySetResult(false);
      });
  adsAdapter_.ShowInterstitial();
  return call->completion.Task();
}

void AdsService::CloseInterstitial() {
  OnInterstitialClose.Invoke();
  adsAdapter_.LoadInterstitial();
}

engine::Task<bool> AdsService::ShowRewardedAwaitable() {
  TraceAd("rewarded_request", "");
  if (!gameRemoteConfig_.rewardedEnabled) {
    TraceAd("rewarded_result", "", "disabled");
    return Answer(false);
  }
  if (!adsAdapter_.IsRewardedAvailable()) {
    engine::Log::Info("Not Available rewarded");
    TraceAd("rewarded_result", "", "not_available");
    return Answer(false);
  }
  auto call = std::make_shared<RewardedCall>(scheduler_);
  call->failedListener =
      adsAdapter_.RewardedFailedEvent().Add(LifetimeToken(), [this, call](std::string error) {
        engine::Log::Error(error);
        FinishRewarded(call, false);
      });
  call->closeListener = adsAdapter_.RewardedCloseEvent().Add(LifetimeToken(), [this, call] {
    if (call->isClosed) return;
    call->isClosed = true;
    // The reward may be reported after the close; a second's grace absorbs that.
    scheduler_.Forget(FinishRewardedAfterGrace(call));
  });
  call->rewardedListener =
      adsAdapter_.RewardedRewardedEvent().Add(LifetimeToken(), [this, call](std::string placement) {
        call->isRewarded = true;
        OnRewardedPlacement.Invoke(placement);
      });
  adsAdapter_.ShowRewarded();
  return call->completion.Task();
}

engine::Task<void> AdsService::FinishRewardedAfterGrace(std::shared_ptr<RewardedCall> call) {
  std::weak_ptr<const void> alive = LifetimeToken();
  // Wall-clock time, so a game paused by time scale 0 still gets its answer.
  co_await scheduler_.DelayRealtime(static_cast<float>(REWARD_GRACE_MS) / 1000.0f);
  if (alive.expired()) {
    call->completion.TrySetResult(false);
    co_return;
  }
  FinishRewarded(call, call->isRewarded);
}

void AdsService::FinishRewarded(const std::shared_ptr<RewardedCall>& call, bool result) {
  adsAdapter_.RewardedFailedEvent().Remove(call->failedListener);
  adsAdapter_.RewardedCloseEvent().Remove(call->closeListener);
  adsAdapter_.RewardedRewardedEvent().Remove(call->rewardedListener);
  if (call->completion.TrySetResult(result))
    TraceAd("rewarded_result", "", result ? "rewarded" : "not_rewarded");
}

bool AdsService::RewardedAvailable() const {
  return gameRemoteConfig_.rewardedEnabled && adsAdapter_.IsRewardedAvailable();
}

bool AdsService::InterstitialReady() const {
  return gameRemoteConfig_.interEnabled && adsAdapter_.IsInterstitialReady();
}

void AdsService::LoadBanner(const std::string& bannerSize, const std::string& bannerPosition) {
  adsAdapter_.LoadBanner(bannerSize, bannerPosition);
}
void AdsService::ShowBanner() {
  adsAdapter_.ShowBanner();
}
void AdsService::HideBanner() {
  adsAdapter_.HideBanner();
}
void AdsService::DestroyBanner() {
  adsAdapter_.DestroyBanner();
}

}  // namespace Integration::Scripts::Ads
