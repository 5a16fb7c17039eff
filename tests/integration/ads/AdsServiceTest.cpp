/*
 * Drives the ads service against a fake SDK adapter, a config the tests edit and a hand-stepped
 * scheduler, so every wait runs on simulated time. A request runs as far as the SDK's show call
 * when it is made; the test then raises the SDK's events on the adapter and steps frames until the
 * awaiting caller goes on. The fixture shares one service between the requests of a test, so the
 * interstitial count, the captured log and any listener left over carry from one request to the
 * next. The cases cover refusals, closes, failures, timeouts, repeated reports and throwing
 * adapters.
 */
#include "integration/ads/AdsService.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <stdexcept>

#include "engine/core/Log.h"
#include "integration/ads/AdsAvailableService.h"
#include "tests/support/ErrorLines.h"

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
  std::string throwingCall;  // the call that throws, as an SDK in trouble might

  // The accessors below return these by reference, so the service listens on the same objects the
  // tests call Invoke on. The tests can also look at them to see whether a listener was left
  // behind.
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
    // The query is const in the interface, so the counter is reached through a cast, which is well
    // defined because the fixture's adapter is not a const object. Counting comes before the
    // throw, so a query that fails is counted too.
    ++const_cast<FakeAdapter*>(this)->readyQueries;
    ThrowIf("IsInterstitialReady");
    return isInterstitialReady;
  }
  bool IsRewardedAvailable() const override {
    ThrowIf("IsRewardedAvailable");
    return isRewardedAvailable;
  }
  void ShowInterstitial() override {
    // Counted before the possible throw, so the number means shows asked for, not shows that
    // succeeded.
    ++shows;
    ThrowIf("ShowInterstitial");
  }
  void ShowRewarded() override {
    ++rewardedShows;
    ThrowIf("ShowRewarded");
  }
  void LoadInterstitial() override {
    ++loads;
    calls.push_back("LoadInterstitial");
    ThrowIf("LoadInterstitial");
  }
  void HideBanner() override {}
  void DestroyBanner() override {}
  void ShowBanner() override {}
  void LoadBanner(const std::string&, const std::string&) override {}

  // Covers just the events that belong to a single show. The availability and ready events are
  // left out because the service forwards them with no request pending, so listeners there are
  // expected.
  bool HasNoListeners() const {
    return interstitialClose.IsEmpty() && interstitialFailed.IsEmpty() && rewardedClose.IsEmpty() &&
           rewardedFailed.IsEmpty() && rewardedRewarded.IsEmpty();
  }

 private:
  void ThrowIf(const char* call) const {
    // Compares text, so a test must spell the method's name exactly. Until a test sets
    // throwingCall, none of the calls throws.
    if (throwingCall == call) throw std::runtime_error(std::string(call) + " broke");
  }
};

struct AdsFixture : ::testing::Test {
  // Text the scheduler reports goes to the error log, so a routine in trouble also shows up in the
  // tests that compare the captured errors.
  AdsFixture() : scheduler([](std::string_view text) { engine::Log::Error(text); }) {
    // The switch is static and outlives the fixture, hence the destructor turns it back on for the
    // tests that follow.
    engine::Log::SetEchoToStderr(false);
    // The service keeps serving while its count is not above this value, so 2 lets three
    // interstitials through, as the cap test shows.
    config.maxIntersPerSession = 2;
    config.interPlacements = R"({"value":["main_screen"]})";
    config.InterPlacements.value = {"main_screen"};
  }
  ~AdsFixture() override { engine::Log::SetEchoToStderr(true); }

  // Runs the routines phase of `n` frames of `dt` seconds.
  void Frames(int n, float dt = 0.125f) {
    // The default step of 0.125 s is exact in binary, so sums carry no rounding error: 8 frames
    // make exactly 1 s, and tests can stop just short of a bound or just past it.
    for (int i = 0; i < n; ++i) {
      scheduler.BeginFrame();
      scheduler.Tick(dt, dt);
    }
  }

  // Awaits `request` as the game's windows do, counting how often the caller goes on.
  struct Caller {
    int resumed = 0;
    bool answer = false;
    // The coroutine writes to the fields above through a reference. Being declared last, it is
    // destroyed before them.
    engine::Task<void> flow;
  };
  std::unique_ptr<Caller> Await(engine::Task<bool> request) {
    // Kept on the heap so that its address stays the same when the pointer is returned; the
    // suspended coroutine still refers to it.
    auto caller = std::make_unique<Caller>();
    // Everything comes in as parameters, not captures. Parameters are kept in the coroutine's
    // frame, while the lambda object itself is a temporary that is gone once this statement ends,
    // so captures would dangle after the first suspension.
    caller->flow = [](Caller& c, engine::Task<bool> r) -> engine::Task<void> {
      c.answer = co_await std::move(r);
      ++c.resumed;
    }(*caller, std::move(request));
    return caller;
  }

  FakeAdapter adapter;
  GameRemoteConfig config;
  engine::RoutineScheduler scheduler;
  // Declared after the adapter, config and scheduler it is given, so it is built after them and
  // destroyed before them. Tests change config and adapter later, and the service sees the new
  // values on its next request.
  AdsService service{adapter, config, scheduler};
  engine::LogCapture log;
};

// The expected query counts pin the order of the checks: the remote switch and the placement list
// come first, and the SDK is asked only once both have passed. Placements match by exact letter
// case.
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
    // The adapter is shared by the whole table, so the counters restart for each case.
    adapter.readyQueries = 0;
    adapter.shows = 0;
    config.interEnabled = c.interEnabled;
    adapter.isInterstitialReady = c.isReady;
    engine::Task<bool> answer = service.ShowInterstitialAwaitable(c.placement);
    // No frame has been run, so a refusal has to be complete as soon as the call returns.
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
  // This coroutine does use captures, which is fine here: the lambda is a named local that
  // outlives the task declared after it.
  auto caller = [&]() -> engine::Task<void> {
    answer = co_await service.ShowInterstitialAwaitable("main_screen");
    answered = true;
    order.push_back("answered");
  };
  engine::Task<void> flow = caller();
  // The show was already asked for while the coroutine was being started, before any frame.
  EXPECT_EQ(adapter.shows, 1);
  Frames(3);
  EXPECT_FALSE(answered) << "waits for the close";

  adapter.interstitialClose.Invoke();
  // The close handler does its own work at once, including the load checked next, but the caller
  // is resumed by the scheduler in the following frame.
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

// The count is compared before it is raised: with a maximum of 2, requests pass at counts 0, 1 and
// 2, and the fourth is refused at count 3.
TEST_F(AdsFixture, CapAllowsOneMoreThanTheMaximumPerProcess) {
  std::vector<bool> answers;
  for (int i = 0; i < 4; ++i) {
    engine::Task<bool> answer = service.ShowInterstitialAwaitable("main_screen");
    // The refused request is complete already and has no show to close. The others need the close,
    // then one frame to deliver the answer.
    if (!answer.IsCompleted()) adapter.interstitialClose.Invoke();
    Frames(1);
    ASSERT_TRUE(answer.IsCompleted());
    answers.push_back(answer.Result());
  }
  EXPECT_EQ(answers, (std::vector<bool>{true, true, true, false}));
  EXPECT_EQ(service.intersCounter(), 3);
}

// A failed show ends the request just as a close does, and also loads the next ad, but it leaves
// the session count alone and logs the SDK's text unchanged.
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
    // Outlasts whatever is left of the grace, so the answer is settled in both cases.
    Frames(12);
    ASSERT_TRUE(answer.IsCompleted());
    EXPECT_EQ(answer.Result(), c.isPaid) << c.rewardAfterCloseFrames;
    EXPECT_EQ(placements.size(), c.isPaid ? 1u : 0u) << "a late report raises nothing";
    EXPECT_TRUE(adapter.rewardedRewarded.IsEmpty() && adapter.rewardedClose.IsEmpty() &&
                adapter.rewardedFailed.IsEmpty());
    // The handler refers to this iteration's placements vector, so it has to go before the vector
    // does; otherwise the next case would call it with a dangling reference.
    service.OnRewardedPlacement.Remove(id);
  }
}

TEST_F(AdsFixture, RewardedSkippedOrFailedAnswersFalse) {
  engine::Task<bool> skipped = service.ShowRewardedAwaitable();
  adapter.rewardedClose.Invoke();
  // 9 frames are 1.125 s, just past the grace second, with no reward reported. That is how a
  // skipped video looks to the service.
  Frames(9);
  ASSERT_TRUE(skipped.IsCompleted());
  EXPECT_FALSE(skipped.Result());

  engine::Task<bool> failed = service.ShowRewardedAwaitable();
  adapter.rewardedFailed.Invoke("1023 : Rewarded video show failed");
  // Unlike a close, a failure starts no grace: the listeners leave inside the callback, and the
  // answer needs just one more frame.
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
  // Puts the network check on top of the service's own readiness, so both must hold. Either kind
  // of connection counts, local or carrier.
  AdsAvailableService available(service, network);
  EXPECT_TRUE(available.IsRewardedAvailable());
  EXPECT_TRUE(available.IsInterstitialReady());
  network.state = NetworkReachability::ReachableViaCarrierDataNetwork;
  EXPECT_TRUE(available.HasConnection());
  network.state = NetworkReachability::NotReachable;
  EXPECT_FALSE(available.HasConnection());
  EXPECT_FALSE(available.IsRewardedAvailable()) << "no network, even with a video available";
  EXPECT_FALSE(available.IsInterstitialReady());

  // The adapter still reports both ads as ready, so the false answers below come from the remote
  // switches alone.
  config.interEnabled = false;
  config.rewardedEnabled = false;
  EXPECT_FALSE(service.InterstitialReady());
  EXPECT_FALSE(service.RewardedAvailable());
}

// Log lines of `level` that contain `part`.
int LinesWith(const engine::LogCapture& log, engine::LogLevel level, const std::string& part) {
  int count = 0;
  for (const auto& line : log.Lines())
    count += line.level == level && test_support::Contains(line.text, part);
  return count;
}

// A request that times out answers false and loads the next ad, yet keeps listening for its late
// close. That close is logged, triggers another load and removes the listeners, but it neither
// raises OnInterstitialClose nor raises the count.
TEST_F(AdsFixture, InterstitialNeverClosedAnswersFalseAtItsTimeoutAndALateCloseIsIgnored) {
  config.interTimeout = 2;
  int closes = 0;
  service.OnInterstitialClose.Add([&] { ++closes; });
  auto play = Await(service.ShowInterstitialAwaitable("main_screen"));
  Frames(15);  // 1.875 s
  EXPECT_EQ(play->resumed, 0) << "the close may still come";
  // 17 frames in total, 2.125 s, which is past the 2 s bound.
  Frames(2);
  EXPECT_EQ(play->resumed, 1) << "Play goes on at the bound";
  EXPECT_FALSE(play->answer);
  EXPECT_EQ(service.intersCounter(), 0);
  ASSERT_EQ(log.Errors().size(), 1u);
  EXPECT_TRUE(test_support::Contains(log.Errors()[0], "within 2 s")) << log.Errors()[0];
  EXPECT_EQ(adapter.loads, 1) << "the next interstitial is asked for";

  adapter.interstitialClose.Invoke();  // the network answers after all
  Frames(2);
  EXPECT_EQ(play->resumed, 1) << "answered once";
  EXPECT_EQ(closes, 0) << "a late close is not an interstitial shown";
  EXPECT_EQ(LinesWith(log, engine::LogLevel::Info, "after its request had timed out"), 1);
  EXPECT_EQ(adapter.loads, 2) << "after the late close the next one loads";
  EXPECT_TRUE(adapter.HasNoListeners());
  adapter.interstitialClose.Invoke();
  // The two lines are the timeout's error and the late close's info.
  EXPECT_EQ(log.Lines().size(), 2u) << "a second late close finds nobody";

  auto next = Await(service.ShowInterstitialAwaitable("main_screen"));
  adapter.interstitialClose.Invoke();
  Frames(1);
  EXPECT_TRUE(next->answer) << "the service serves on";
  EXPECT_EQ(service.intersCounter(), 1);
}

TEST_F(AdsFixture, ANewRequestTakesTheEventsFromOneThatTimedOut) {
  config.interTimeout = 1;
  auto first = Await(service.ShowInterstitialAwaitable("main_screen"));
  // 10 frames are 1.25 s, so the first request has timed out but is still listening for a late
  // close when the second one starts.
  Frames(10);
  ASSERT_EQ(first->resumed, 1);
  auto second = Await(service.ShowInterstitialAwaitable("main_screen"));
  adapter.interstitialClose.Invoke();
  Frames(1);
  EXPECT_EQ(second->resumed, 1);
  EXPECT_TRUE(second->answer) << "the close is the new request's";
  EXPECT_EQ(first->resumed, 1);
  // Had the first request kept its listener, the close would also have been logged as its late
  // answer.
  EXPECT_EQ(LinesWith(log, engine::LogLevel::Info, "timed out"), 0);
  EXPECT_TRUE(adapter.HasNoListeners());
}

TEST_F(AdsFixture, InterstitialTimeoutIsTheRemoteSettingWithinItsBounds) {
  struct Case {
    std::int32_t remote;
    float seconds;
  };
  // Values from 1 to 600 are used as they are. Anything outside falls back to 30 instead of being
  // clamped, so 601 gives 30, not 600, and logs one error naming the setting.
  const Case cases[] = {{30, 30.0f}, {1, 1.0f},    {600, 600.0f},   {0, 30.0f},
                        {-5, 30.0f}, {601, 30.0f}, {INT_MAX, 30.0f}};
  for (const Case& c : cases) {
    log.Clear();
    config.interTimeout = c.remote;
    EXPECT_FLOAT_EQ(service.InterstitialTimeoutSeconds(), c.seconds) << c.remote;
    bool isInRange = c.remote >= 1 && c.remote <= AdsService::MAX_INTER_TIMEOUT_SECONDS;
    ASSERT_EQ(log.Errors().size(), isInRange ? 0u : 1u) << c.remote;
    if (!isInRange) {
      EXPECT_TRUE(test_support::Contains(log.Errors()[0], "ad_inter_timeout")) << log.Errors()[0];
    }
  }
}

TEST_F(AdsFixture, RewardedNeverClosedAnswersFalseAfterItsBoundAndLateReportsRaiseNothing) {
  std::vector<std::string> placements;
  service.OnRewardedPlacement.Add([&](std::string p) { placements.push_back(p); });
  const int bound = static_cast<int>(AdsService::REWARDED_TIMEOUT_SECONDS);
  auto claim = Await(service.ShowRewardedAwaitable());
  // Steps of 1 s keep the long bound cheap to reach. This stops one second short of it, and the
  // next two frames go past it.
  Frames(bound - 1, 1.0f);
  EXPECT_EQ(claim->resumed, 0);
  Frames(2, 1.0f);
  EXPECT_EQ(claim->resumed, 1);
  EXPECT_FALSE(claim->answer);
  EXPECT_EQ(log.Errors().size(), 1u);

  adapter.rewardedRewarded.Invoke("DefaultRewardedVideo");
  adapter.rewardedClose.Invoke();
  Frames(10);
  EXPECT_EQ(claim->resumed, 1);
  EXPECT_TRUE(placements.empty()) << "a late reward raises nothing";
  // The late reward and the late close together leave a single info line.
  EXPECT_EQ(LinesWith(log, engine::LogLevel::Info, "after its request had timed out"), 1);
  EXPECT_TRUE(adapter.HasNoListeners());

  // A close just before the bound still has its second of grace for the reward.
  auto late = Await(service.ShowRewardedAwaitable());
  Frames(bound - 1, 1.0f);
  adapter.rewardedClose.Invoke();
  // The reward comes 0.5 s after the close and 0.5 s before the bound, so it still pays.
  Frames(1, 0.5f);
  adapter.rewardedRewarded.Invoke("DefaultRewardedVideo");
  Frames(4, 0.5f);
  EXPECT_EQ(late->resumed, 1);
  EXPECT_TRUE(late->answer);
  EXPECT_EQ(placements.size(), 1u);
}

TEST_F(AdsFixture, ReportsThatComeTwiceAnswerOnce) {
  int closes = 0;
  service.OnInterstitialClose.Add([&] { ++closes; });
  auto play = Await(service.ShowInterstitialAwaitable("main_screen"));
  // No frame runs between these three reports, so the first close has to settle the request by
  // itself; the second close and the failure change neither the answer nor the load count.
  adapter.interstitialClose.Invoke();
  adapter.interstitialClose.Invoke();
  adapter.interstitialFailed.Invoke("524 : No interstitial ready to show");
  Frames(2);
  EXPECT_EQ(play->resumed, 1);
  EXPECT_TRUE(play->answer);
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(adapter.loads, 1);
  EXPECT_EQ(service.intersCounter(), 1);

  auto claim = Await(service.ShowRewardedAwaitable());
  adapter.rewardedClose.Invoke();
  // A reward is not final while the request is still open: the failure reported after it, before
  // any frame has run, turns the answer to false.
  adapter.rewardedRewarded.Invoke("DefaultRewardedVideo");
  adapter.rewardedClose.Invoke();
  adapter.rewardedFailed.Invoke("1023 : Rewarded video show failed");  // within the grace: decides
  Frames(12);
  EXPECT_EQ(claim->resumed, 1);
  EXPECT_FALSE(claim->answer) << "the failure came first";
  EXPECT_TRUE(adapter.HasNoListeners());
}

TEST_F(AdsFixture, AnAdapterThatThrowsStillAnswers) {
  struct Case {
    const char* throwingCall;
    bool isRewarded;
    bool answer;
  };
  // What matters is whether the ad was shown before the throw. Only the load after the close fails
  // too late to change the answer, so that case alone expects true.
  const Case cases[] = {{"IsInterstitialReady", false, false},
                        {"ShowInterstitial", false, false},
                        {"LoadInterstitial", false, true},  // after the close: the ad was shown
                        {"IsRewardedAvailable", true, false},
                        {"ShowRewarded", true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.throwingCall);
    log.Clear();
    adapter.throwingCall = c.throwingCall;
    auto caller = Await(c.isRewarded ? service.ShowRewardedAwaitable()
                                     : service.ShowInterstitialAwaitable("main_screen"));
    // Only the LoadInterstitial case is still waiting here; in the other two the request has
    // already failed and the close finds no listener. The load's exception must not escape through
    // Invoke, or it would end the test.
    if (!c.isRewarded) adapter.interstitialClose.Invoke();
    Frames(1);
    EXPECT_EQ(caller->resumed, 1);
    EXPECT_EQ(caller->answer, c.answer);
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_TRUE(test_support::Contains(log.Errors()[0], "broke")) << log.Errors()[0];
    EXPECT_TRUE(adapter.HasNoListeners());
  }
}

}  // namespace
