#include "integration/sdk/AdMediationSdk.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "integration/sdk/DeviceNetwork.h"

namespace {

using namespace Integration::Sdk;
using Integration::Services::NetworkReachability;

struct SdkFixture : ::testing::Test {
  // The echo switch is global to the process, so the destructor turns it back on for the tests
  // that follow.
  SdkFixture() { engine::Log::SetEchoToStderr(false); }
  ~SdkFixture() override { engine::Log::SetEchoToStderr(true); }

  // Replaces any SDK from an earlier call, which leaves references returned before it dangling.
  // The callbacks are added before Init so that no event can slip past the list.
  AdMediationSdk& Start(AdNetworkSettings settings = {}) {
    sdk = std::make_unique<AdMediationSdk>(settings, network);
    sdk->InterstitialAdReady.Add([this] { seen.push_back("interstitial ready"); });
    sdk->InterstitialAdLoadFailed.Add(
        [this](AdError e) { seen.push_back("load failed " + std::to_string(e.code)); });
    sdk->InterstitialAdShowFailed.Add(
        [this](AdError e) { seen.push_back("show failed " + std::to_string(e.code)); });
    sdk->InterstitialAdClosed.Add([this] { seen.push_back("interstitial closed"); });
    sdk->RewardedVideoAvailabilityChanged.Add(
        [this](bool a) { seen.push_back(std::string("rewarded ") + (a ? "available" : "unavailable")); });
    sdk->RewardedVideoAdClosed.Add([this] { seen.push_back("rewarded closed"); });
    sdk->RewardedVideoAdShowFailed.Add(
        [this](AdError e) { seen.push_back("rewarded failed " + std::to_string(e.code)); });
    sdk->RewardedVideoAdRewarded.Add([this](std::string) { seen.push_back("rewarded"); });
    sdk->Init("b6f0e42c", {"rewardedvideo", "banner", "interstitial"});
    return *sdk;
  }
  // Advances the network by `seconds` in fixed frames of 0.25 s.
  void Run(float seconds) {
    // 0.25 is exact in binary, so t gathers no rounding error: Run(0.75f) makes exactly 3 updates.
    // A length that is not a multiple of 0.25 is rounded up to the next frame.
    for (float t = 0.0f; t < seconds; t += 0.25f) sdk->Update(0.25f);
  }
  // Empties the list as it returns it, so each expectation covers just the events since the
  // previous Take.
  std::vector<std::string> Take() { return std::exchange(seen, {}); }

  // Declared before sdk, and therefore destroyed after it, because the SDK is constructed over
  // this object.
  DeviceNetwork network;
  std::unique_ptr<AdMediationSdk> sdk;
  std::vector<std::string> seen;
};

// Both loads count from the start. Three frames reach 0.75 s, the fourth reaches the
// interstitial's 1.0 s, and two more reach the rewarded video's 1.5 s. Had the doubled request
// queued a second load, another ready event would show up in the lists.
TEST_F(SdkFixture, LoadsTakeTheirDelayAndReportOnlyFromUpdate) {
  AdNetworkSettings settings;
  settings.interstitialLoadSeconds = 1.0f;
  settings.rewardedLoadSeconds = 1.5f;
  AdMediationSdk& ads = Start(settings);
  ads.LoadInterstitial();
  ads.LoadInterstitial();  // a second request while loading changes nothing
  Run(0.75f);
  EXPECT_TRUE(Take().empty());
  EXPECT_FALSE(ads.IsInterstitialReady());
  Run(0.25f);
  EXPECT_EQ(Take(), std::vector<std::string>{"interstitial ready"});
  EXPECT_TRUE(ads.IsInterstitialReady());
  Run(0.5f);
  EXPECT_EQ(Take(), std::vector<std::string>{"rewarded available"}) << "rewarded videos load by themselves";
  EXPECT_TRUE(ads.IsRewardedVideoAvailable());
}

TEST_F(SdkFixture, NoFillAndNoNetworkFailLoads) {
  AdNetworkSettings empty;
  empty.fillRate = 0.0f;
  AdMediationSdk& ads = Start(empty);
  ads.LoadInterstitial();
  // Ten seconds leave room for rewarded retries; a reported one would add a second entry to the
  // list.
  Run(10.0f);
  EXPECT_EQ(Take(), std::vector<std::string>{"load failed 509"}) << "and rewarded loads retry silently";
  EXPECT_FALSE(ads.IsRewardedVideoAvailable());

  network.SetReachability(NetworkReachability::NotReachable);
  // The first SDK is destroyed here, so `ads` must not be used below this line.
  AdMediationSdk& offline = Start();
  offline.LoadInterstitial();
  Run(3.0f);
  EXPECT_EQ(Take(), std::vector<std::string>{"load failed 520"});
  EXPECT_FALSE(offline.IsRewardedVideoAvailable());
}

TEST_F(SdkFixture, InterstitialClosesOnlyAfterItsCountdownAndTheCloseArrivesNextUpdate) {
  AdNetworkSettings settings;
  settings.interstitialSeconds = 2.0f;
  // Keeps rewarded events out of the lists: the test runs 3.5 s in all, far short of 100.
  settings.rewardedLoadSeconds = 100.0f;
  AdMediationSdk& ads = Start(settings);
  ads.LoadInterstitial();
  Run(1.0f);
  Take();
  ads.ShowInterstitial();
  ASSERT_TRUE(ads.shownAd().has_value());
  // Seven frames make 1.75 s of the 2 s countdown, so the first close is ignored; the eighth frame
  // completes it and the second close works.
  Run(1.75f);
  ads.CloseShownAd();
  EXPECT_TRUE(ads.shownAd().has_value()) << "no close button before the countdown ends";
  Run(0.25f);
  ads.CloseShownAd();
  EXPECT_FALSE(ads.shownAd().has_value());
  EXPECT_TRUE(Take().empty()) << "the close is reported from the next Update";
  Run(0.25f);
  EXPECT_EQ(Take(), std::vector<std::string>{"interstitial closed"});
  EXPECT_FALSE(ads.IsInterstitialReady()) << "the next one must be loaded";
  // Nothing is loaded at this point, so the show fails with 524, and that too is reported from the
  // next Update.
  ads.ShowInterstitial();
  Run(0.25f);
  EXPECT_EQ(Take(), std::vector<std::string>{"show failed 524"});
}

TEST_F(SdkFixture, RewardedPaysOnlyWhenWatchedToTheEndAfterTheClose) {
  AdNetworkSettings settings;
  settings.rewardedLoadSeconds = 0.5f;
  settings.rewardedSeconds = 2.0f;
  settings.rewardReportDelaySeconds = 0.5f;
  AdMediationSdk& ads = Start(settings);
  Run(0.5f);
  EXPECT_EQ(Take(), std::vector<std::string>{"rewarded available"});

  ads.ShowRewardedVideo();
  Run(1.0f);
  ads.CloseShownAd();  // skipped halfway
  // Two seconds are well past the 0.5 s reward delay, so the missing "rewarded" means the skipped
  // video was not paid, and not that the reward was still on its way.
  Run(2.0f);
  EXPECT_EQ(Take(),
            (std::vector<std::string>{"rewarded unavailable", "rewarded closed", "rewarded available"}));

  ads.ShowRewardedVideo();
  Run(2.0f);
  ads.CloseShownAd();
  // One frame after the close is 0.25 s, short of the 0.5 s reward delay, so just the close is in
  // the list.
  Run(0.25f);
  EXPECT_EQ(Take(), (std::vector<std::string>{"rewarded unavailable", "rewarded closed"}));
  Run(0.5f);
  EXPECT_EQ(Take(), (std::vector<std::string>{"rewarded", "rewarded available"}));
}

TEST_F(SdkFixture, AutoCloseEndsAdsByThemselvesAndPauseStopsTheClock) {
  AdNetworkSettings settings;
  settings.rewardedLoadSeconds = 0.25f;
  settings.rewardedSeconds = 1.0f;
  settings.autoCloseSeconds = 0.5f;
  settings.rewardReportDelaySeconds = 0.0f;
  AdMediationSdk& ads = Start(settings);
  Run(0.25f);
  ads.ShowRewardedVideo();
  ads.OnApplicationPause(true);
  Run(5.0f);
  EXPECT_TRUE(ads.shownAd().has_value()) << "nothing runs while the application is paused";
  EXPECT_FLOAT_EQ(ads.shownAd()->elapsed, 0.0f);
  ads.OnApplicationPause(false);
  // Five frames bring the ad to 1.25 s, still below the 1.0 + 0.5 = 1.5 s at which it closes; the
  // sixth gets there. The 5 s spent paused count for nothing.
  Run(1.25f);
  EXPECT_TRUE(ads.shownAd().has_value());
  Run(0.25f);
  EXPECT_FALSE(ads.shownAd().has_value()) << "closed by itself at duration + autoCloseSeconds";
  Run(0.5f);
  std::vector<std::string> events = Take();
  // Searched and not compared whole, because the list also holds the availability and close events
  // since the start of the test.
  EXPECT_NE(std::find(events.begin(), events.end(), "rewarded"), events.end()) << "a watched video pays";
}

TEST_F(SdkFixture, ShowFailuresAndCallsBeforeInitAreReported) {
  AdNetworkSettings failing;
  failing.showFailureRate = 1.0f;
  failing.rewardedLoadSeconds = 0.25f;
  AdMediationSdk& ads = Start(failing);
  ads.LoadInterstitial();
  Run(1.0f);
  Take();
  // Both ads are loaded by now, so the failures come from showFailureRate and carry 1023, not the
  // 524 of an ad that was not ready.
  ads.ShowInterstitial();
  ads.ShowRewardedVideo();
  EXPECT_FALSE(ads.shownAd().has_value());
  Run(0.25f);
  EXPECT_EQ(Take(), (std::vector<std::string>{"show failed 1023", "rewarded failed 1023"}));

  engine::LogCapture log;
  // Built directly and not through Start, so Init is not called on it. The show and the query
  // after it must leave exactly one error line between them.
  AdMediationSdk early(AdNetworkSettings{}, network);
  early.ShowInterstitial();
  EXPECT_FALSE(early.IsInterstitialReady());
  EXPECT_EQ(log.Errors().size(), 1u);
}

}  // namespace
