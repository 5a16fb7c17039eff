#include "integration/ads/AdsService.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "integration/ads/AdsAvailableService.h"

namespace {

using Integration::Scripts::Ads::AdsAvailableService;
using Integration::Scripts::Ads::AdsService;
using Integration::Scripts::Ads::IAdsAdapter;
using Integration::Scripts::RemoteConfig::GameRemoteConfig;
using Integration::Services::NetworkReachability;

// Reachability the test sets.
struct FakeReachability : Integration::Services::IReachability {
  NetworkReachability state = NetworkReachability::ReachableViaLocalAreaNetwork;
  NetworkReachability internetReachability() const override { return state; }
};

// An adapter whose readiness the test sets and whose SDK reports the test raises.
class FakeAdapter : public IAdsAdapter {
 public:
  bool isInterstitialReady = true;
  bool isRewardedAvailable = true;
  int readyQueries = 0;
  int shows = 0;
  int rewardedShows = 0;
  int loads = 0;
  std::vector<std::string> calls;

  engine::Event<bool> availability;
  engine::Event<> ready;
  engine::Event<> rewardedClose;
  engine::Event<std::string> rewardedFailed;
  engine::Event<std::string> rewardedRewarded;
  engine::Event<> interstitialClose;
  engine::Event<std::string> interstitialFailed;

  void Initialize() override { calls.push_back("Initialize"); }
  engine::Event<bool>& RewardedVideoAvailabilityChangedEvent() override { return availability; }
  engine::Event<>& InterstitialAdReadyEvent() override { return ready; }
  engine::Event<>& RewardedCloseEvent() override { return rewardedClose; }
  engine::Event<std::string>& RewardedFailedEvent() override { return rewardedFailed; }
  engine::Event<std::string>& RewardedRewardedEvent() override { return rewardedRewarded; }
  engine::Event<>& InterstitialCloseEvent() override { return interstitialClose; }
  engine::Event<std::string>& InterstitialFailedEvent() override { return interstitialFailed; }
  bool IsInterstitialReady() const override {
    ++const_cast<FakeAdapter*>(this)->readyQueries;
    return isInterstitialReady;
  }
  bool IsRewardedAvailable() const override { return isRewardedAvailable; }
  void ShowInterstitial() override { ++shows; }
  void ShowRewarded() override { ++rewardedShows; }
  void LoadInterstitial() override {
    ++loads;
    calls.push_back("LoadInterstitial");
  }
  void HideBanner() override {}
  void DestroyBanner() override {}
  void ShowBanner() override {}
  void LoadBanner(const std::string&, const std::string&) override {}
};

struct AdsFixture : ::testing::Test {
  AdsFixture() : scheduler([](std::string_view text) { engine::Log::Error(text); }) {
    engine::Log::SetEchoToStderr(false);
    config.maxIntersPerSession = 2;
    config.interPlacements = R"({"value":["main_screen"]})";
    config.InterPlacements.value = {"main_screen"};
  }
  ~AdsFixture() override { engine::Log::SetEchoToStderr(true); }

  // Runs the routines phase of `n` frames of `dt` seconds.
  void Frames(int n, float dt = 0.125f) {
    for (int i = 0; i < n; ++i) {
      scheduler.BeginFrame();
      scheduler.Tick(dt, dt);
    }
  }

  FakeAdapter adapter;
  GameRemoteConfig config;
  engine::RoutineScheduler scheduler;
  AdsService service{adapter, config, scheduler};
  engine::LogCapture log;
};

TEST_F(AdsFixture, InterstitialRequestsThatCannotBeServedAnswerFalseAtOnce) {
  struct Case {
    const char* name;
    bool interEnabled;
    std::string placement;
    bool isReady;
    int readyQueries;  // whether the SDK was asked at all
  };
  const Case cases[] = {
      {"switched off remotely", false, "main_screen", true, 0},
      {"placement not listed", true, "victory", true, 0},
      {"placement in other letter case", true, "Main_Screen", true, 0},
      {"no interstitial ready", true, "main_screen", false, 1},
  };
  for (const Case& c : cases) {
    adapter.readyQueries = 0;
    adapter.shows = 0;
    config.interEnabled = c.interEnabled;
    adapter.isInterstitialReady = c.isReady;
    engine::Task<bool> answer = service.ShowInterstitialAwaitable(c.placement);
    ASSERT_TRUE(answer.IsCompleted()) << c.name;
    EXPECT_FALSE(answer.Result()) << c.name;
    EXPECT_EQ(adapter.readyQueries, c.readyQueries) << c.name;
    EXPECT_EQ(adapter.shows, 0) << c.name;
  }
  EXPECT_EQ(service.intersCounter(), 0) << "refused requests do not count";
}

TEST_F(AdsFixture, ShownInterstitialClosesThenLoadsTheNextAndAnswersTrueOnTheMainLoop) {
  std::vector<std::string> order;
  service.OnInterstitialClose.Add([&] { order.push_back("OnInterstitialClose"); });
  bool answered = false;
  bool answer = false;
  auto caller = [&]() -> engine::Task<void> {
    answer = co_await service.ShowInterstitialAwaitable("main_screen");
    answered = true;
    order.push_back("answered");
  };
  engine::Task<void> flow = caller();
  EXPECT_EQ(adapter.shows, 1);
  Frames(3);
  EXPECT_FALSE(answered) << "waits for the close";

  adapter.interstitialClose.Invoke();
  EXPECT_FALSE(answered) << "never resumed inside the SDK's callback";
  EXPECT_EQ(adapter.loads, 1);
  Frames(1);
  EXPECT_TRUE(answered);
  EXPECT_TRUE(answer);
  EXPECT_EQ(service.intersCounter(), 1);
  EXPECT_EQ(order, (std::vector<std::string>{"OnInterstitialClose", "answered"}));
  EXPECT_TRUE(adapter.interstitialClose.IsEmpty()) << "the listener left with the answer";
  adapter.interstitialClose.Invoke();
  EXPECT_EQ(adapter.loads, 1) << "a stray close finds no listener";
}

TEST_F(AdsFixture, CapAllowsOneMoreThanTheMaximumPerProcess) {
  std::vector<bool> answers;
  for (int i = 0; i < 4; ++i) {
    engine::Task<bool> answer = service.ShowInterstitialAwaitable("main_screen");
    if (!answer.IsCompleted()) adapter.interstitialClose.Invoke();
    Frames(1);
    ASSERT_TRUE(answer.IsCompleted());
    answers.push_back(answer.Result());
  }
  EXPECT_EQ(answers, (std::vector<bool>{true, true, true, false}));
  EXPECT_EQ(service.intersCounter(), 3);
}

TEST_F(AdsFixture, InterstitialShowFailureAnswersFalseInsteadOfHanging) {
  engine::Task<bool> answer = service.ShowInterstitialAwaitable("main_screen");
  adapter.interstitialFailed.Invoke("524 : No interstitial ready to show");
  Frames(1);
  ASSERT_TRUE(answer.IsCompleted());
  EXPECT_FALSE(answer.Result());
  EXPECT_EQ(service.intersCounter(), 0);
  EXPECT_EQ(log.Errors(), std::vector<std::string>{"524 : No interstitial ready to show"});
  EXPECT_EQ(adapter.loads, 1) << "the next interstitial starts loading";
  EXPECT_TRUE(adapter.interstitialClose.IsEmpty());
}

TEST_F(AdsFixture, RewardedRequestsThatCannotBeServedAnswerFalseAtOnce) {
  config.rewardedEnabled = false;
  engine::Task<bool> off = service.ShowRewardedAwaitable();
  ASSERT_TRUE(off.IsCompleted());
  EXPECT_FALSE(off.Result());
  EXPECT_TRUE(log.Lines().empty()) << "switched off remotely: no log line";

  config.rewardedEnabled = true;
  adapter.isRewardedAvailable = false;
  engine::Task<bool> unavailable = service.ShowRewardedAwaitable();
  ASSERT_TRUE(unavailable.IsCompleted());
  EXPECT_FALSE(unavailable.Result());
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].text, "Not Available rewarded");
  EXPECT_EQ(adapter.rewardedShows, 0);
}

TEST_F(AdsFixture, RewardReportedWithinASecondOfTheClosePaysAndALaterOneIsLost) {
  struct Case {
    int rewardAfterCloseFrames;  // frames of 0.125 s
    bool isPaid;
  };
  for (Case c : {Case{2, true}, Case{12, false}}) {
    std::vector<std::string> placements;
    engine::HandlerId id = service.OnRewardedPlacement.Add([&](std::string p) { placements.push_back(p); });
    engine::Task<bool> answer = service.ShowRewardedAwaitable();
    EXPECT_FALSE(answer.IsCompleted());
    adapter.rewardedClose.Invoke();
    Frames(c.rewardAfterCloseFrames);
    adapter.rewardedRewarded.Invoke("DefaultRewardedVideo");
    Frames(12);
    ASSERT_TRUE(answer.IsCompleted());
    EXPECT_EQ(answer.Result(), c.isPaid) << c.rewardAfterCloseFrames;
    EXPECT_EQ(placements.size(), c.isPaid ? 1u : 0u) << "a late report raises nothing";
    EXPECT_TRUE(adapter.rewardedRewarded.IsEmpty() && adapter.rewardedClose.IsEmpty() &&
                adapter.rewardedFailed.IsEmpty());
    service.OnRewardedPlacement.Remove(id);
  }
}

TEST_F(AdsFixture, RewardedSkippedOrFailedAnswersFalse) {
  engine::Task<bool> skipped = service.ShowRewardedAwaitable();
  adapter.rewardedClose.Invoke();
  Frames(9);
  ASSERT_TRUE(skipped.IsCompleted());
  EXPECT_FALSE(skipped.Result());

  engine::Task<bool> failed = service.ShowRewardedAwaitable();
  adapter.rewardedFailed.Invoke("1023 : Rewarded video show failed");
  EXPECT_TRUE(adapter.rewardedClose.IsEmpty()) << "a later close finds no listener";
  Frames(1);
  ASSERT_TRUE(failed.IsCompleted());
  EXPECT_FALSE(failed.Result());
  EXPECT_EQ(log.Errors(), std::vector<std::string>{"1023 : Rewarded video show failed"});
}

TEST_F(AdsFixture, ForwardsReadinessEventsAndGatesQueriesBySwitchesAndNetwork) {
  int readies = 0;
  std::vector<bool> availability;
  service.OnInterstitialReady.Add([&] { ++readies; });
  service.OnRewardedVideoAvailability.Add([&](bool a) { availability.push_back(a); });
  adapter.ready.Invoke();
  adapter.availability.Invoke(true);
  EXPECT_EQ(readies, 1);
  EXPECT_EQ(availability, std::vector<bool>{true});

  FakeReachability network;
  AdsAvailableService available(service, network);
  EXPECT_TRUE(available.IsRewardedAvailable());
  EXPECT_TRUE(available.IsInterstitialReady());
  network.state = NetworkReachability::ReachableViaCarrierDataNetwork;
  EXPECT_TRUE(available.HasConnection());
  network.state = NetworkReachability::NotReachable;
  EXPECT_FALSE(available.HasConnection());
  EXPECT_FALSE(available.IsRewardedAvailable()) << "no network, even with a video available";
  EXPECT_FALSE(available.IsInterstitialReady());

  config.interEnabled = false;
  config.rewardedEnabled = false;
  EXPECT_FALSE(service.InterstitialReady());
  EXPECT_FALSE(service.RewardedAvailable());
}

}  // namespace
