/*
 * Shows interstitial and rewarded ads through the adapter and turns its separate events into one
 * true or false per request. Each show makes a call object, adds listeners that capture it, starts
 * the ad and a timeout, and returns the task of the call's completion source; whatever completes
 * that first decides the answer. A timed-out call goes on listening so that a late report is
 * recognised and ignored, until the next request of its kind takes over. Waits keep a weak
 * lifetime token, because the service may be destroyed before they end.
 */
#include "integration/ads/AdsService.h"

#include <exception>
#include <utility>

#include "engine/async/TaskCompletionSource.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"

namespace Integration::Scripts::Ads {

namespace {

// An empty placement or a null outcome leaves its key out; ordered_json keeps the rest in the
// order added.
void TraceAd(const char* event, const std::string& placement, const char* outcome = nullptr) {
  nlohmann::ordered_json fields = {{"event", event}};
  if (!placement.empty()) fields["placement"] = placement;
  if (outcome != nullptr) fields["outcome"] = outcome;
  engine::Trace::Write("ad", fields);
}

// Gives the functions that are not coroutines a ready result to return. Their bodies run at the
// call itself, so the listeners are in place and the ad is started before anyone awaits.
engine::Task<bool> Answer(bool value) {
  co_return value;
}

// Runs a call into the SDK's side (or a handler of ours) that may throw: a throw is an error
// line and false, so that a request still answers.
template <class Call>
bool Guarded(const char* what, Call&& call) {
  try {
    call();
    return true;
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("Ads: ") + what + " failed: " + e.what());
  } catch (...) {
    engine::Log::Error(std::string("Ads: ") + what + " failed");
  }
  return false;
}

}  // namespace

// State of one request, held jointly by its listeners and its timeout, so it lasts until the last
// of them lets go. The ids are kept because listeners are removed by id.
struct AdsService::InterstitialCall {
  explicit InterstitialCall(engine::RoutineScheduler& scheduler) : completion(scheduler) {}
  engine::TaskCompletionSource<bool> completion;
  bool isTimedOut = false;  // answered false; the listeners wait for a late report only
  engine::HandlerId closeListener = 0;
  engine::HandlerId failedListener = 0;
};

struct AdsService::RewardedCall {
  explicit RewardedCall(engine::RoutineScheduler& scheduler) : completion(scheduler) {}
  engine::TaskCompletionSource<bool> completion;
  bool isRewarded = false;
  bool isClosed = false;
  bool isTimedOut = false;  // answered false; the listeners wait for a late report only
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

// The placement is taken by value, so it survives the wait and can be traced afterwards. It is
// only checked against the config's list, not passed to the adapter. The overload without a
// placement skips these checks and the session counter.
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
  // The service may be gone after the wait, and then its counter must not be touched. Only ads
  // that were shown are counted.
  if (alive.expired()) co_return false;
  if (isShown) ++intersCounter_;
  TraceAd("interstitial_result", placement, isShown ? "shown" : "not_shown");
  co_return isShown;
}

engine::Task<bool> AdsService::ShowInterstitialAwaitable() {
  bool isReady = false;
  if (!Guarded("the interstitial readiness query", [&] { isReady = adsAdapter_.IsInterstitialReady(); }) ||
      !isReady) {
    TraceAd("interstitial_show", "", "not_ready");
    return Answer(false);
  }
  // A request that timed out earlier stops listening: the events are this request's now.
  if (timedOutInterstitial_) RemoveListeners(*std::exchange(timedOutInterstitial_, nullptr));
  auto call = std::make_shared<InterstitialCall>(scheduler_);
  call->closeListener = adsAdapter_.InterstitialCloseEvent().Add(LifetimeToken(), [this, call] {
    // Unhooked before anything else: a handler of OnInterstitialClose may show another ad, whose
    // events must not reach this call.
    RemoveListeners(*call);
    if (call->isTimedOut) {
      InterstitialLateAnswer(call, "closed");
      return;
    }
    // Guarded so that a throwing handler cannot keep the request from being answered.
    Guarded("closing the interstitial", [this] { CloseInterstitial(); });
    call->completion.TrySetResult(true);
  });
  call->failedListener =
      adsAdapter_.InterstitialFailedEvent().Add(LifetimeToken(), [this, call](std::string error) {
        RemoveListeners(*call);
        if (call->isTimedOut) {
          InterstitialLateAnswer(call, "failed (" + error + ")");
          return;
        }
        engine::Log::Error(error);
        TraceAd("interstitial_show", "", "failed");
        // Nothing is loaded after a failed show; start on the next one.
        LoadNextInterstitial();
        call->completion.TrySetResult(false);
      });
  // The listeners are added first, so a report made during this call is not missed. If it throws,
  // no event may ever come, so the request is answered here.
  if (!Guarded("showing the interstitial", [this] { adsAdapter_.ShowInterstitial(); })) {
    RemoveListeners(*call);
    TraceAd("interstitial_show", "", "failed");
    return Answer(false);
  }
  scheduler_.Forget(TimeOutInterstitial(call, InterstitialTimeoutSeconds()));
  return call->completion.Task();
}

// Read anew for each request. Values from 1 to the maximum, both included, are used as they are; 0
// or a negative number would leave no time for the ad, so it gives the default instead.
float AdsService::InterstitialTimeoutSeconds() const {
  std::int32_t seconds = gameRemoteConfig_.interTimeout;
  if (seconds >= 1 && seconds <= MAX_INTER_TIMEOUT_SECONDS) return static_cast<float>(seconds);
  engine::Log::Error("Ads: ad_inter_timeout " + std::to_string(seconds) + " is not from 1 to " +
                     std::to_string(MAX_INTER_TIMEOUT_SECONDS) + " seconds; an interstitial waits " +
                     std::to_string(DEFAULT_INTER_TIMEOUT_SECONDS) + " s for its close");
  return static_cast<float>(DEFAULT_INTER_TIMEOUT_SECONDS);
}

engine::Task<void> AdsService::TimeOutInterstitial(std::shared_ptr<InterstitialCall> call, float seconds) {
  std::weak_ptr<const void> alive = LifetimeToken();
  // Unscaled time, so a game paused by time scale 0 still gets its answer.
  co_await scheduler_.DelayRealtime(seconds);
  // Needs only the call, which this coroutine holds itself, so it comes before the check for the
  // service.
  if (call->completion.IsCompleted()) co_return;
  // The listeners ended with the service, so nothing else would answer the caller.
  if (alive.expired()) {
    call->completion.TrySetResult(false);
    co_return;
  }
  call->isTimedOut = true;
  engine::Log::Error("Ads: the interstitial was neither closed nor failed within " +
                     std::to_string(static_cast<int>(seconds)) + " s (ad_inter_timeout); answered false");
  TraceAd("interstitial_show", "", "timed_out");
  if (timedOutInterstitial_) RemoveListeners(*timedOutInterstitial_);
  timedOutInterstitial_ = call;
  // Whatever became of that ad, ask for the next one (a network ignores this while one is up).
  LoadNextInterstitial();
  call->completion.TrySetResult(false);
}

// The caller already has its false, so a late close does not raise OnInterstitialClose; it only
// clears the stored call and asks for the next ad.
void AdsService::InterstitialLateAnswer(const std::shared_ptr<InterstitialCall>& call,
                                        const std::string& what) {
  engine::Log::Info("Ads: the interstitial " + what + " after its request had timed out; ignored");
  if (timedOutInterstitial_ == call) timedOutInterstitial_.reset();
  LoadNextInterstitial();
}

void AdsService::RemoveListeners(const InterstitialCall& call) {
  adsAdapter_.InterstitialCloseEvent().Remove(call.closeListener);
  adsAdapter_.InterstitialFailedEvent().Remove(call.failedListener);
}

void AdsService::CloseInterstitial() {
  OnInterstitialClose.Invoke();
  adsAdapter_.LoadInterstitial();
}

void AdsService::LoadNextInterstitial() {
  Guarded("loading the next interstitial", [this] { adsAdapter_.LoadInterstitial(); });
}

engine::Task<bool> AdsService::ShowRewardedAwaitable() {
  TraceAd("rewarded_request", "");
  if (!gameRemoteConfig_.rewardedEnabled) {
    TraceAd("rewarded_result", "", "disabled");
    return Answer(false);
  }
  bool isAvailable = false;
  if (!Guarded("the rewarded availability query", [&] { isAvailable = adsAdapter_.IsRewardedAvailable(); }) ||
      !isAvailable) {
    engine::Log::Info("Not Available rewarded");
    TraceAd("rewarded_result", "", "not_available");
    return Answer(false);
  }
  // The events do not say which request they belong to, so an old call still listening would take
  // this ad's close for its own late one.
  if (timedOutRewarded_) RemoveListeners(*std::exchange(timedOutRewarded_, nullptr));
  auto call = std::make_shared<RewardedCall>(scheduler_);
  call->failedListener =
      adsAdapter_.RewardedFailedEvent().Add(LifetimeToken(), [this, call](std::string error) {
        if (call->isTimedOut) {
          RewardedLateAnswer(call, "failed (" + error + ")");
          return;
        }
        engine::Log::Error(error);
        FinishRewarded(call, false);
      });
  // Keeps the listeners, unlike the interstitial's close, so that a reward reported afterwards
  // still sets the flag. A repeated close must not start a second grace wait.
  call->closeListener = adsAdapter_.RewardedCloseEvent().Add(LifetimeToken(), [this, call] {
    if (call->isTimedOut) {
      RewardedLateAnswer(call, "closed");
      return;
    }
    if (call->isClosed) return;
    call->isClosed = true;
    // The reward may be reported after the close; a second's grace absorbs that.
    scheduler_.Forget(FinishRewardedAfterGrace(call));
  });
  call->rewardedListener =
      adsAdapter_.RewardedRewardedEvent().Add(LifetimeToken(), [this, call](std::string placement) {
        if (call->isTimedOut) {
          RewardedLateAnswer(call, "reported its reward");
          return;
        }
        // Only notes the reward; the answer waits for the close, while OnRewardedPlacement is
        // raised at once.
        call->isRewarded = true;
        OnRewardedPlacement.Invoke(placement);
      });
  if (!Guarded("showing the rewarded video", [this] { adsAdapter_.ShowRewarded(); })) {
    FinishRewarded(call, false);
    return Answer(false);
  }
  scheduler_.Forget(TimeOutRewarded(call));
  return call->completion.Task();
}

// A close half a second before this limit is left to the one-second grace wait, which answers
// about half a second after the limit.
engine::Task<void> AdsService::TimeOutRewarded(std::shared_ptr<RewardedCall> call) {
  std::weak_ptr<const void> alive = LifetimeToken();
  co_await scheduler_.DelayRealtime(REWARDED_TIMEOUT_SECONDS);
  // After a close the grace wait answers.
  if (call->completion.IsCompleted() || call->isClosed) co_return;
  if (alive.expired()) {
    call->completion.TrySetResult(false);
    co_return;
  }
  call->isTimedOut = true;
  engine::Log::Error("Ads: the rewarded video was neither closed nor failed within " +
                     std::to_string(static_cast<int>(REWARDED_TIMEOUT_SECONDS)) + " s; answered false");
  if (timedOutRewarded_) RemoveListeners(*timedOutRewarded_);
  timedOutRewarded_ = call;
  if (call->completion.TrySetResult(false)) TraceAd("rewarded_result", "", "timed_out");
}

void AdsService::RewardedLateAnswer(const std::shared_ptr<RewardedCall>& call, const std::string& what) {
  // The first late report of any kind drops all three listeners; a late reward is not announced
  // through OnRewardedPlacement.
  RemoveListeners(*call);
  engine::Log::Info("Ads: the rewarded video " + what + " after its request had timed out; ignored");
  if (timedOutRewarded_ == call) timedOutRewarded_.reset();
}

engine::Task<void> AdsService::FinishRewardedAfterGrace(std::shared_ptr<RewardedCall> call) {
  std::weak_ptr<const void> alive = LifetimeToken();
  // Unscaled time, so a game paused by time scale 0 still gets its answer.
  co_await scheduler_.DelayRealtime(static_cast<float>(REWARD_GRACE_MS) / 1000.0f);
  if (alive.expired()) {
    call->completion.TrySetResult(false);
    co_return;
  }
  // The flag is read after the wait, not before: with a second's grace, a reward 0.4 s after the
  // close gives true, while one after 1.5 s finds no listener.
  FinishRewarded(call, call->isRewarded);
}

void AdsService::RemoveListeners(const RewardedCall& call) {
  adsAdapter_.RewardedFailedEvent().Remove(call.failedListener);
  adsAdapter_.RewardedCloseEvent().Remove(call.closeListener);
  adsAdapter_.RewardedRewardedEvent().Remove(call.rewardedListener);
}

void AdsService::FinishRewarded(const std::shared_ptr<RewardedCall>& call, bool result) {
  RemoveListeners(*call);
  // TrySetResult is true only when it sets the result, so a request traces at most one
  // rewarded_result even if a failure and the grace wait both arrive here.
  if (call->completion.TrySetResult(result))
    TraceAd("rewarded_result", "", result ? "rewarded" : "not_rewarded");
}

bool AdsService::RewardedAvailable() const {
  return gameRemoteConfig_.rewardedEnabled && adsAdapter_.IsRewardedAvailable();
}

// Leaves out the placement list and the session cap, so true here does not promise that a request
// with a placement will be accepted.
bool AdsService::InterstitialReady() const {
  return gameRemoteConfig_.interEnabled && adsAdapter_.IsInterstitialReady();
}

// Banner calls go straight to the adapter, with no config switch and no trace line.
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
