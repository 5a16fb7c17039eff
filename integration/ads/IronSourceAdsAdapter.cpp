/*
 * Carries ad traffic in both directions between the game's adapter interface and the mediation
 * SDK. Initialize starts the SDK, subscribes to its reports and asks for the first interstitial;
 * from then on each report is re-raised through the adapter's own event, so listeners never touch
 * SDK types. Show failures are flattened to text on the way, and banner requests go the other way,
 * from text to the SDK's enums.
 */
#include "integration/ads/IronSourceAdsAdapter.h"

#include <map>

#include "engine/core/Log.h"

namespace Integration::Scripts::Ads {

namespace {

using Integration::Services::AdError;
using Integration::Services::BannerPosition;
using Integration::Services::BannerSize;

// Code first, then the description: code 7 with "no ad" becomes "7 : no ad".
std::string ErrorText(const AdError& error) {
  return std::to_string(error.code) + " : " + error.description;
}

// Built on the first call and shared afterwards, so an iterator from one call can be compared with
// end() from another, as LoadBanner does. Keys match exactly, including case.
const std::map<std::string, BannerSize>& BannerSizes() {
  static const std::map<std::string, BannerSize> sizes = {{"BANNER", BannerSize::Banner},
                                                          {"LARGE", BannerSize::Large},
                                                          {"SMART", BannerSize::Smart},
                                                          {"RECTANGLE", BannerSize::Rectangle}};
  return sizes;
}

const std::map<std::string, BannerPosition>& BannerPositions() {
  static const std::map<std::string, BannerPosition> positions = {{"TOP", BannerPosition::Top},
                                                                  {"BOTTOM", BannerPosition::Bottom}};
  return positions;
}

}  // namespace

// The two keys have the same type, so swapping them would still compile; the order is iOS, then
// Android. The broadcaster and the SDK are held by reference and must outlive their use here.
IronSourceAdsAdapter::IronSourceAdsAdapter(std::string ironSourceIosKey, std::string ironSourceAndroidKey,
                                           Core::MonoEventsBroadcaster& monoEventsBroadcaster,
                                           Integration::Services::IAdMediation& sdk)
    : ironSourceIosKey_(std::move(ironSourceIosKey)),
      ironSourceAndroidKey_(std::move(ironSourceAndroidKey)),
      monoEventsBroadcaster_(monoEventsBroadcaster),
      sdk_(sdk) {}

void IronSourceAdsAdapter::Initialize() {
  // A second run would add every handler again, and one SDK close would then raise the adapter's
  // close event twice.
  if (isInitialised_) {
    engine::Log::Error("IronSourceAdsAdapter: Initialize called twice; ignored");
    return;
  }
  isInitialised_ = true;
  // The Android key is the one every build of ours starts with; the iOS key is held for an iOS build.
  sdk_.Init(ironSourceAndroidKey_, {"rewardedvideo", "banner", "interstitial"});

  sdk_.InterstitialAdReady.Add(alive_, [this] { interstitialAdReady_.Invoke(); });
  sdk_.RewardedVideoAvailabilityChanged.Add(
      alive_, [this](bool isAvailable) { rewardedVideoAvailabilityChanged_.Invoke(isAvailable); });
  sdk_.RewardedVideoAdClosed.Add(alive_, [this] { rewardedClose_.Invoke(); });
  sdk_.RewardedVideoAdShowFailed.Add(alive_,
                                     [this](AdError error) { rewardedFailed_.Invoke(ErrorText(error)); });
  sdk_.RewardedVideoAdRewarded.Add(alive_,
                                   [this](std::string placement) { rewardedRewarded_.Invoke(placement); });
  sdk_.InterstitialAdClosed.Add(alive_, [this] { interstitialClose_.Invoke(); });
  sdk_.InterstitialAdShowFailed.Add(alive_,
                                    [this](AdError error) { interstitialFailed_.Invoke(ErrorText(error)); });

  sdk_.ValidateIntegration();
  sdk_.ShouldTrackNetworkState(true);
  // Comes after the ready handler is added, so the report for this first load reaches the
  // adapter's listeners.
  sdk_.LoadInterstitial();
  monoEventsBroadcaster_.ApplicationPause.Add(alive_,
                                              [this](bool isPaused) { sdk_.OnApplicationPause(isPaused); });
  engine::Log::Info("Initialize IronSrc");
}

void IronSourceAdsAdapter::LoadBanner(const std::string& bannerSize, const std::string& bannerPosition) {
  auto size = BannerSizes().find(bannerSize);
  auto position = BannerPositions().find(bannerPosition);
  // The size is checked first, so when both texts are unknown only the size is logged. "LARGE"
  // with "TOP" passes both checks, while "large" stops here.
  if (size == BannerSizes().end()) {
    engine::Log::Error("LoadBanner: unknown banner size '" + bannerSize + "'; nothing is loaded");
    return;
  }
  if (position == BannerPositions().end()) {
    engine::Log::Error("LoadBanner: unknown banner position '" + bannerPosition + "'; nothing is loaded");
    return;
  }
  sdk_.LoadBanner(size->second, position->second);
}

}  // namespace Integration::Scripts::Ads
