// The ad network's tuning file as a bot run reads it (AdNetwork.json in the data folder, read
// by the outside services), and then the run's own ad network playing one interstitial and one
// rewarded video on the network's clock: with nobody to tap, each must end by itself within
// the times the tuning gives.
#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/di/Context.h"
#include "engine/platform/NativeDataFolder.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/ReaderTargets.h"
#include "integration/sdk/AdMediationSdk.h"
#include "integration/services/IAdMediation.h"
#include "program/GameRunner.h"
#include "program/OutsideServices.h"

namespace fuzz {
namespace {

using Integration::Sdk::AdMediationSdk;
using Integration::Sdk::AdNetworkSettings;

// Longer than any load, ad or delay of a real network: an accepted tuning stays below it.
constexpr float LONGEST_REAL_SECONDS = 600.0f;
// Network time an event may come after the moment the tuning gives, for the steps below.
constexpr float SLACK_SECONDS = 1.0f;

void CheckSettings(const AdNetworkSettings& s) {
  const struct {
    const char* name;
    float value;
    float low;
    float high;
  } values[] = {
      {"interstitialLoadSeconds", s.interstitialLoadSeconds, 0.0f, LONGEST_REAL_SECONDS},
      {"rewardedLoadSeconds", s.rewardedLoadSeconds, 0.0f, LONGEST_REAL_SECONDS},
      {"rewardedRetrySeconds", s.rewardedRetrySeconds, 0.0f, LONGEST_REAL_SECONDS},
      {"interstitialSeconds", s.interstitialSeconds, 0.0f, LONGEST_REAL_SECONDS},
      {"rewardedSeconds", s.rewardedSeconds, 0.0f, LONGEST_REAL_SECONDS},
      {"rewardReportDelaySeconds", s.rewardReportDelaySeconds, 0.0f, LONGEST_REAL_SECONDS},
      // A bot run's ads close by themselves.
      {"autoCloseSeconds", s.autoCloseSeconds, 0.0f, LONGEST_REAL_SECONDS},
      {"fillRate", s.fillRate, 0.0f, 1.0f},
      {"showFailureRate", s.showFailureRate, 0.0f, 1.0f},
  };
  for (const auto& v : values)
    if (!(v.value >= v.low && v.value <= v.high))
      Fault("an accepted ad tuning no real network could have",
            std::string(v.name) + " = " + std::to_string(v.value));
}

// Advances the network's clock until `isDone` or `seconds` (plus slack) have passed, in steps
// small enough to see every callback chain through; whether it got done.
bool RunUntil(AdMediationSdk& network, float seconds, const std::function<bool()>& isDone) {
  const float bound = seconds + SLACK_SECONDS;
  const float step = std::max(0.05f, bound / 400.0f);
  for (float elapsed = 0.0f; elapsed <= bound + step; elapsed += step) {
    if (isDone()) return true;
    network.Update(step);
  }
  return isDone();
}

void PlayOneOfEach(AdMediationSdk& network) {
  const AdNetworkSettings& s = network.settings();
  bool isLoaded = false, isLoadFailed = false, isShowFailed = false, isClosed = false;
  bool isRewardedAvailable = false, isRewardedFailed = false, isRewardedClosed = false, isRewarded = false;
  // The handlers go quiet when this function returns; the network lives on a little longer.
  auto alive = std::make_shared<int>(0);
  using Integration::Sdk::AdError;
  network.InterstitialAdReady.Add(alive, [&] { isLoaded = true; });
  network.InterstitialAdLoadFailed.Add(alive, [&](const AdError&) { isLoadFailed = true; });
  network.InterstitialAdShowFailed.Add(alive, [&](const AdError&) { isShowFailed = true; });
  network.InterstitialAdClosed.Add(alive, [&] { isClosed = true; });
  network.RewardedVideoAvailabilityChanged.Add(alive,
                                               [&](bool isAvailable) { isRewardedAvailable = isAvailable; });
  network.RewardedVideoAdShowFailed.Add(alive, [&](const AdError&) { isRewardedFailed = true; });
  network.RewardedVideoAdClosed.Add(alive, [&] { isRewardedClosed = true; });
  network.RewardedVideoAdRewarded.Add(alive, [&](const std::string&) { isRewarded = true; });

  network.Init("fuzz", {"interstitial", "rewardedvideo"});
  network.LoadInterstitial();
  if (!RunUntil(network, s.interstitialLoadSeconds, [&] { return isLoaded || isLoadFailed; }))
    Fault("an interstitial load never ended", "");
  if (isLoaded) {
    network.ShowInterstitial();
    if (!RunUntil(network, s.interstitialSeconds + s.autoCloseSeconds,
                  [&] { return isClosed || isShowFailed; }))
      Fault("a bot run's interstitial never closed by itself", "");
  }
  // A load without fill is tried again later; a few tries are enough to see one filled.
  RunUntil(network, s.rewardedLoadSeconds + 4.0f * s.rewardedRetrySeconds,
           [&] { return isRewardedAvailable; });
  if (isRewardedAvailable && network.IsRewardedVideoAvailable()) {
    network.ShowRewardedVideo();
    if (!RunUntil(network, s.rewardedSeconds + s.autoCloseSeconds,
                  [&] { return isRewardedClosed || isRewardedFailed; }))
      Fault("a bot run's rewarded video never closed by itself", "");
    // Closed by itself only after its end, so it pays.
    if (isRewardedClosed && !RunUntil(network, s.rewardReportDelaySeconds, [&] { return isRewarded; }))
      Fault("a rewarded video that ran to its end did not pay", "");
  }
}

}  // namespace

int FuzzAdTuning(const std::uint8_t* data, std::size_t size) {
  GameEnvironment& environment = GameEnvironment::Get();
  static engine::NativeDataFolder folder((ScratchFolder() / "ad-tuning-data").string());
  WriteScratchFile("ad-tuning-data/AdNetwork.json",
                   std::string_view(reinterpret_cast<const char*>(data), size));
  program::RunOptions options;
  options.autoplayCustomers = 1;
  std::unique_ptr<program::OutsideServices> outside;
  try {
    outside = std::make_unique<program::OutsideServices>(environment.engine(), folder, options);
  } catch (const std::runtime_error& e) {
    if (std::string(e.what()).find("AdNetwork.json") == std::string::npos)
      Fault("a refused ad tuning file is not named in the error", e.what());
    return 0;
  }
  engine::di::Context project("FuzzProject");
  outside->BindInto(project);
  auto* network = dynamic_cast<AdMediationSdk*>(&project.Resolve<Integration::Services::IAdMediation>());
  if (network == nullptr) Fault("the run's ad network is not the stand-in", "");
  CheckSettings(network->settings());
  PlayOneOfEach(*network);
  project.Dispose();
  outside.reset();
  environment.RunDestroys();
  return 0;
}

}  // namespace fuzz
