/*
 * Simulates an ad network: loads take a set time, fills and show failures are drawn from a seeded
 * random generator, and an ad on screen is a record whose time Update counts. Load results, show
 * failures and close reports wait in one pending list that Update empties, so listeners hear them
 * there and not inside the call that caused them. Each ad kind has its own slot state, while the
 * single shown_ record keeps two ads from being on screen together. Init has to succeed before ads
 * can be loaded or shown.
 */
#include "integration/sdk/AdMediationSdk.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace Integration::Sdk {

namespace {

const char* KindName(AdKind kind) {
  return kind == AdKind::Interstitial ? "interstitial" : "rewarded video";
}

}  // namespace

AdMediationSdk::AdMediationSdk(AdNetworkSettings settings,
                               const Integration::Services::IReachability& network)
    : settings_(std::move(settings)), network_(network), random_(settings_.randomSeed) {}

bool AdMediationSdk::HasConnection() const {
  return network_.internetReachability() != Integration::Services::NetworkReachability::NotReachable;
}

// Nothing runs here, even for zero seconds; the callback waits for an Update that is not paused.
// The rising order number keeps callbacks due in the same Update in the order they were queued.
void AdMediationSdk::After(float seconds, std::function<void()> fire) {
  pending_.push_back(Pending{seconds, nextOrder_++, std::move(fire)});
}

bool AdMediationSdk::RequireInit(const char* call) const {
  if (isInitialised_) return true;
  engine::Log::Error(std::string("Ad network: ") + call + " before Init; ignored");
  return false;
}

bool AdMediationSdk::DrawFill() {
  // For a 32-bit draw the quotient lies in [0, 1), so a fillRate of 1 always fills and 0 never
  // does. A draw of 2147483648 gives 0.5, which fills only at a rate above 0.5.
  return static_cast<double>(random_()) / 4294967296.0 < static_cast<double>(settings_.fillRate);
}

bool AdMediationSdk::DrawShowFailure() {
  return static_cast<double>(random_()) / 4294967296.0 < static_cast<double>(settings_.showFailureRate);
}

void AdMediationSdk::Init(const std::string& appKey, const std::vector<std::string>& adUnits) {
  if (isInitialised_) {
    engine::Log::Error("Ad network: Init called twice; ignored");
    return;
  }
  // This returns before the flag is set, so a later Init with a key can still succeed.
  if (appKey.empty()) {
    engine::Log::Error("Ad network: Init without an app key; ads stay off");
    return;
  }
  isInitialised_ = true;
  for (const std::string& unit : adUnits) {
    if (unit == "interstitial") {
      hasInterstitialUnit_ = true;
    } else if (unit == "rewardedvideo") {
      hasRewardedUnit_ = true;
    } else if (unit == "banner") {
      hasBannerUnit_ = true;
    } else {
      engine::Log::Error("Ad network: unknown ad unit '" + unit + "'");
    }
  }
  // The app key identifies the app to the network; it is not logged.
  engine::Log::Info("Ad network: started with " + std::to_string(adUnits.size()) + " ad units");
  hadConnection_ = HasConnection();
  // Only rewarded videos load by themselves; an interstitial waits for LoadInterstitial.
  if (hasRewardedUnit_) StartRewardedLoad(settings_.rewardedLoadSeconds);
}

void AdMediationSdk::ValidateIntegration() {
  if (!RequireInit("ValidateIntegration")) return;
  engine::Log::Info(std::string("Ad network integration: local stand-in; interstitial ") +
                    (hasInterstitialUnit_ ? "on" : "off") + ", rewarded video " +
                    (hasRewardedUnit_ ? "on" : "off") + ", banner " + (hasBannerUnit_ ? "on" : "off") +
                    ", fill rate " + std::to_string(settings_.fillRate));
}

void AdMediationSdk::ShouldTrackNetworkState(bool isTracking) {
  isTrackingNetwork_ = isTracking;
}

bool AdMediationSdk::IsInterstitialReady() const {
  return isInitialised_ && interstitial_ == Slot::Ready;
}

bool AdMediationSdk::IsRewardedVideoAvailable() const {
  return isInitialised_ && rewarded_ == Slot::Ready;
}

void AdMediationSdk::LoadInterstitial() {
  if (!RequireInit("LoadInterstitial")) return;
  if (!hasInterstitialUnit_) {
    // Queued even though the answer is known, so a listener that retries from the failure event
    // does not recurse into this method.
    After(0.0f, [this] {
      InterstitialAdLoadFailed.Invoke({AD_ERROR_NOT_INITIALISED, "interstitial unit not started"});
    });
    return;
  }
  if (interstitial_ != Slot::Empty) return;  // loading, loaded or on screen
  interstitial_ = Slot::Loading;
  After(settings_.interstitialLoadSeconds, [this] { FinishInterstitialLoad(); });
}

void AdMediationSdk::FinishInterstitialLoad() {
  if (interstitial_ != Slot::Loading) return;
  if (!HasConnection()) {
    // The slot is emptied before the event, so a listener that calls LoadInterstitial in response
    // starts a new load and is not turned away as still loading.
    interstitial_ = Slot::Empty;
    InterstitialAdLoadFailed.Invoke({AD_ERROR_NO_CONNECTION, "No internet connection"});
    return;
  }
  if (!DrawFill()) {
    interstitial_ = Slot::Empty;
    InterstitialAdLoadFailed.Invoke({AD_ERROR_NO_FILL, "No ads to show"});
    return;
  }
  interstitial_ = Slot::Ready;
  InterstitialAdReady.Invoke();
}

void AdMediationSdk::StartRewardedLoad(float delay) {
  rewarded_ = Slot::Loading;
  After(delay, [this] { FinishRewardedLoad(); });
}

void AdMediationSdk::FinishRewardedLoad() {
  if (rewarded_ != Slot::Loading) return;
  // No connection or no fill raises no event: the slot stays Loading and another try is queued,
  // until one succeeds.
  if (!HasConnection() || !DrawFill()) {
    StartRewardedLoad(settings_.rewardedRetrySeconds);
    return;
  }
  SetRewardedAvailable(true);
}

void AdMediationSdk::SetRewardedAvailable(bool isAvailable) {
  rewarded_ = isAvailable ? Slot::Ready : rewarded_;
  RewardedVideoAvailabilityChanged.Invoke(isAvailable);
}

void AdMediationSdk::ShowInterstitial() {
  if (!RequireInit("ShowInterstitial")) return;
  if (shown_ || interstitial_ != Slot::Ready) {
    After(0.0f, [this] {
      InterstitialAdShowFailed.Invoke({AD_ERROR_NOT_READY, "No interstitial ready to show"});
    });
    return;
  }
  if (DrawShowFailure()) {
    // A failed show uses up the interstitial, so it must be loaded again; in the same case
    // ShowRewardedVideo leaves its slot Ready.
    interstitial_ = Slot::Empty;
    After(0.0f, [this] {
      InterstitialAdShowFailed.Invoke({AD_ERROR_SHOW_FAILED, "Interstitial show failed"});
    });
    return;
  }
  // The slot and shown_ are set before AdShown is raised, so its listeners already find the ad on
  // screen.
  interstitial_ = Slot::Showing;
  shown_ = ShownAd{AdKind::Interstitial, 0.0f, settings_.interstitialSeconds};
  AdShown.Invoke(*shown_);
}

void AdMediationSdk::ShowRewardedVideo() {
  if (!RequireInit("ShowRewardedVideo")) return;
  if (shown_ || rewarded_ != Slot::Ready) {
    After(0.0f, [this] {
      RewardedVideoAdShowFailed.Invoke({AD_ERROR_NOT_READY, "No rewarded video available"});
    });
    return;
  }
  if (DrawShowFailure()) {
    After(0.0f, [this] {
      RewardedVideoAdShowFailed.Invoke({AD_ERROR_SHOW_FAILED, "Rewarded video show failed"});
    });
    return;
  }
  rewarded_ = Slot::Showing;
  After(0.0f, [this] { RewardedVideoAvailabilityChanged.Invoke(false); });
  shown_ = ShownAd{AdKind::Rewarded, 0.0f, settings_.rewardedSeconds};
  AdShown.Invoke(*shown_);
}

bool AdMediationSdk::CanCloseShownAd() const {
  if (!shown_) return false;
  // A rewarded video may be closed early, at the cost of its reward; an interstitial must be
  // finished first.
  return shown_->kind == AdKind::Rewarded || shown_->isFinished();
}

void AdMediationSdk::CloseShownAd() {
  if (!CanCloseShownAd()) return;
  CloseAd();
}

void AdMediationSdk::CloseAd() {
  // Copied because shown_ is emptied before AdHidden is raised, while the kind and elapsed time
  // are still needed below.
  ShownAd ad = *shown_;
  shown_.reset();
  AdHidden.Invoke();
  engine::Log::Info(std::string("Ad network: ") + KindName(ad.kind) + " closed after " +
                    std::to_string(ad.elapsed) + " s");
  if (ad.kind == AdKind::Interstitial) {
    interstitial_ = Slot::Empty;
    After(0.0f, [this] { InterstitialAdClosed.Invoke(); });
    return;
  }
  // Queued ahead of the reward, so listeners hear of the closing first even when the reward delay
  // is zero. A close report alone therefore does not mean that no reward follows.
  After(0.0f, [this] { RewardedVideoAdClosed.Invoke(); });
  // Only a video watched to its end pays.
  if (ad.isFinished()) {
    std::string placement = PlacementText();
    After(settings_.rewardReportDelaySeconds,
          [this, placement] { RewardedVideoAdRewarded.Invoke(placement); });
  }
  if (hasRewardedUnit_) StartRewardedLoad(settings_.rewardedLoadSeconds);
}

std::string AdMediationSdk::PlacementText() const {
  return "placement name: " + settings_.rewardedPlacement + ", reward name: " + settings_.rewardName +
         ", reward amount: " + std::to_string(settings_.rewardAmount);
}

void AdMediationSdk::LoadBanner(BannerSize size, BannerPosition position) {
  if (!RequireInit("LoadBanner")) return;
  if (!hasBannerUnit_) {
    engine::Log::Error("Ad network: LoadBanner without the banner unit; ignored");
    return;
  }
  // Indexed by the numeric value of BannerSize, so the names must keep the order of that enum.
  static const char* const SIZES[] = {"BANNER", "LARGE", "SMART", "RECTANGLE"};
  isBannerLoaded_ = true;
  isBannerVisible_ = true;
  engine::Log::Info(std::string("Ad network: banner ") + SIZES[static_cast<int>(size)] + " at the " +
                    (position == BannerPosition::Top ? "top" : "bottom"));
}

void AdMediationSdk::DisplayBanner() {
  // Has an effect only between LoadBanner and DestroyBanner; otherwise the banner stays hidden.
  isBannerVisible_ = isBannerLoaded_;
}
void AdMediationSdk::HideBanner() {
  isBannerVisible_ = false;
}
void AdMediationSdk::DestroyBanner() {
  isBannerLoaded_ = false;
  isBannerVisible_ = false;
}

void AdMediationSdk::OnApplicationPause(bool isPaused) {
  isPaused_ = isPaused;
}

void AdMediationSdk::Update(float unscaledSeconds) {
  // A pause freezes load waits, ad time and network tracking alike; callbacks queued meanwhile
  // keep their full delay.
  if (isPaused_) return;
  float dt = unscaledSeconds > 0.0f ? unscaledSeconds : 0.0f;
  if (isTrackingNetwork_ && isInitialised_) {
    bool hasConnection = HasConnection();
    // Only a change of connection acts. Losing it withdraws a Ready video, and regaining it starts
    // a load from an Empty slot; a load under way is left alone because FinishRewardedLoad checks
    // the connection itself.
    if (hadConnection_ && !hasConnection && rewarded_ == Slot::Ready) {
      rewarded_ = Slot::Empty;
      RewardedVideoAvailabilityChanged.Invoke(false);
    }
    if (!hadConnection_ && hasConnection && rewarded_ == Slot::Empty && hasRewardedUnit_)
      StartRewardedLoad(settings_.rewardedLoadSeconds);
    hadConnection_ = hasConnection;
  }
  if (shown_) {
    shown_->elapsed += dt;
    // A negative autoCloseSeconds turns this off. With a duration of 5 and autoCloseSeconds of 2,
    // the ad closes in the first Update that brings elapsed to 7 or more.
    bool autoCloses = settings_.autoCloseSeconds >= 0.0f &&
                      shown_->elapsed >= shown_->duration + settings_.autoCloseSeconds;
    // This runs before the pending list is walked, so the zero-delay close report goes out in this
    // same Update.
    if (autoCloses) CloseAd();
  }
  // Due callbacks in the order they were scheduled; those they schedule wait for the next Update.
  std::vector<Pending> due;
  // Due entries are copied out and erased before any of them runs, because a callback may call
  // After and grow pending_, which would invalidate a walk over it. With 0.5 s left and steps of
  // 0.2 s, an entry fires in the third Update.
  for (Pending& p : pending_) {
    p.remaining -= dt;
    if (p.remaining <= 0.0f) due.push_back(p);
  }
  std::erase_if(pending_, [](const Pending& p) { return p.remaining <= 0.0f; });
  std::sort(due.begin(), due.end(), [](const Pending& a, const Pending& b) { return a.order < b.order; });
  for (Pending& p : due) p.fire();
}

}  // namespace Integration::Sdk
