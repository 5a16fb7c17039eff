// The ads service over an ad-mediation SDK that misbehaves, bound through the project
// context's binding hook as the program binds its SDK: whatever the network does with a show
// (never answers, answers twice, answers late, closes without a show, throws), the caller
// waiting on it, as the main screen's Play does, goes on exactly once within the bound.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/base/MonoEventsBroadcaster.h"
#include "engine/contexts/ContextTypes.h"
#include "engine/contexts/Contexts.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/di/BindingBuilder.h"
#include "engine/di/Context.h"
#include "integration/IntegrationTypes.h"
#include "integration/ads/AdsService.h"
#include "integration/ads/IAdsAdapter.h"
#include "integration/services/IAdMediation.h"
#include "integration/services/IReachability.h"
#include "integration/services/IRemoteSettingsStore.h"
#include "tests/support/ErrorLines.h"

namespace {

using namespace Integration::Scripts;
using namespace Integration::Services;

// What the network does after it was asked to show an ad.
enum class Behaviour { ClosesAfterAWhile, NeverAnswers, ClosesTwice, ClosesLate, ClosesWithoutAShow, Throws };

// An ad-mediation SDK that follows one behaviour for every show, on its own clock.
class MisbehavingNetwork : public IAdMediation {
 public:
  Behaviour behaviour = Behaviour::ClosesAfterAWhile;
  float lateSeconds = 0.0f;  // when a late answer comes, after the show
  int shows = 0;

  void Init(const std::string&, const std::vector<std::string>&) override {}
  void ValidateIntegration() override {}
  void ShouldTrackNetworkState(bool) override {}
  bool IsInterstitialReady() const override { return true; }
  bool IsRewardedVideoAvailable() const override { return true; }
  void LoadInterstitial() override {}
  void ShowInterstitial() override { Show(false); }
  void ShowRewardedVideo() override { Show(true); }
  void LoadBanner(BannerSize, BannerPosition) override {}
  void DisplayBanner() override {}
  void HideBanner() override {}
  void DestroyBanner() override {}
  void OnApplicationPause(bool) override {}

  // Advances the network's clock; due answers are reported from here.
  void Update(float seconds) {
    if (!isShowing_) return;
    elapsed_ += seconds;
    float answerAt = behaviour == Behaviour::ClosesLate ? lateSeconds : 1.0f;
    if (behaviour == Behaviour::NeverAnswers || behaviour == Behaviour::ClosesWithoutAShow ||
        elapsed_ < answerAt)
      return;
    isShowing_ = false;
    int closes = behaviour == Behaviour::ClosesTwice ? 2 : 1;
    for (int i = 0; i < closes; ++i) Close();
  }
  // A close the network reports on its own, with no ad up.
  void StrayClose() { Close(); }

 private:
  void Show(bool isRewarded) {
    ++shows;
    if (behaviour == Behaviour::Throws) throw std::runtime_error("the network crashed");
    isRewarded_ = isRewarded;
    isShowing_ = true;
    elapsed_ = 0.0f;
  }
  void Close() {
    if (isRewarded_) {
      RewardedVideoAdClosed.Invoke();
      RewardedVideoAdRewarded.Invoke("DefaultRewardedVideo");
    } else {
      InterstitialAdClosed.Invoke();
    }
  }

  bool isShowing_ = false;
  bool isRewarded_ = false;
  float elapsed_ = 0.0f;
};

// A store that holds only the interstitial's bound.
struct TimeoutStore : IRemoteSettingsStore {
  std::int32_t timeout = 3;  // seconds
  bool HasKey(const std::string& key) const override { return key == "ad_inter_timeout"; }
  std::optional<std::string> GetString(const std::string&) const override { return std::nullopt; }
  std::optional<std::int32_t> GetInt(const std::string& key) const override {
    return HasKey(key) ? std::optional<std::int32_t>(timeout) : std::nullopt;
  }
  std::optional<float> GetFloat(const std::string&) const override { return std::nullopt; }
  std::optional<bool> GetBool(const std::string&) const override { return std::nullopt; }
};

struct Online : IReachability {
  NetworkReachability internetReachability() const override {
    return NetworkReachability::ReachableViaLocalAreaNetwork;
  }
};

// The project template with the two integration installers over the misbehaving network.
struct Project {
  explicit Project(Behaviour behaviour, float lateSeconds = 0.0f) {
    network.behaviour = behaviour;
    network.lateSeconds = lateSeconds;
    engine.resources().AddFallbackRoot(MILLINER_SOURCE_DIR "/assets");
    engine::contexts::RegisterContextTypes(engine.types());
    Integration::RegisterIntegrationTypes(engine.types());
    auto& holder = engine.CreateObject("Broadcaster", &engine.scenes().persistentScene());
    auto& broadcaster = holder.AddComponent<Core::MonoEventsBroadcaster>();
    contexts = std::make_unique<engine::contexts::Contexts>(engine);
    contexts->StartProject([&](engine::di::Context& project) {
      project.Bind<Core::MonoEventsBroadcaster>().FromInstance(broadcaster);
      project.Bind<IRemoteSettingsStore>().FromInstance(store);
      project.Bind<IReachability>().FromInstance(online);
      project.Bind<IAdMediation>().FromInstance(network);
    });
  }
  ~Project() {
    contexts.reset();
    engine.Shutdown();
  }
  // Frames of `dt` seconds with the network ticked after each, until `isDone` or `seconds`
  // have passed; the seconds that passed.
  template <class Done>
  float RunUntil(Done isDone, float seconds, float dt = 0.25f) {
    float passed = 0.0f;
    while (!isDone() && passed < seconds) {
      engine.Frame(dt, {});
      network.Update(dt);
      passed += dt;
    }
    return passed;
  }
  Ads::AdsService& ads() { return contexts->project().Resolve<Ads::AdsService>(); }
  Ads::IAdsAdapter& adapter() { return contexts->project().Resolve<Ads::IAdsAdapter>(); }

  engine::Engine engine{MILLINER_SOURCE_DIR "/tests/integration/assets"};
  MisbehavingNetwork network;
  TimeoutStore store;
  Online online;
  std::unique_ptr<engine::contexts::Contexts> contexts;
};

// Awaits an ad as the game's windows do and counts how often it went on.
struct Caller {
  int resumed = 0;
  bool answer = false;
  engine::Task<void> flow;
};
std::unique_ptr<Caller> Await(engine::Task<bool> request) {
  auto caller = std::make_unique<Caller>();
  caller->flow = [](Caller& c, engine::Task<bool> r) -> engine::Task<void> {
    c.answer = co_await std::move(r);
    ++c.resumed;
  }(*caller, std::move(request));
  return caller;
}

struct MisbehavingNetworkTest : ::testing::Test {
  MisbehavingNetworkTest() { engine::Log::SetEchoToStderr(false); }
  ~MisbehavingNetworkTest() override { engine::Log::SetEchoToStderr(true); }
  engine::LogCapture log;
};

TEST_F(MisbehavingNetworkTest, PlayGoesOnOnceWithinTheRemoteBoundWhateverTheNetworkDoes) {
  struct Case {
    const char* name;
    Behaviour behaviour;
    float lateSeconds;
    bool answer;
    int errorLines;     // the timeout's or the throw's
    int lateInfoLines;  // the late answer's
  };
  const Case cases[] = {
      {"closes after a second", Behaviour::ClosesAfterAWhile, 0.0f, true, 0, 0},
      {"never answers", Behaviour::NeverAnswers, 0.0f, false, 1, 0},
      {"closes twice", Behaviour::ClosesTwice, 0.0f, true, 0, 0},
      {"closes after the bound", Behaviour::ClosesLate, 10.0f, false, 1, 1},
      {"closes without a show", Behaviour::ClosesWithoutAShow, 0.0f, false, 1, 0},
      {"throws", Behaviour::Throws, 0.0f, false, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.Clear();
    Project project(c.behaviour, c.lateSeconds);
    if (c.behaviour == Behaviour::ClosesWithoutAShow) project.network.StrayClose();
    auto play = Await(project.ads().ShowInterstitialAwaitable("main_screen"));
    float waited = project.RunUntil([&] { return play->resumed > 0; }, 60.0f);
    EXPECT_EQ(play->resumed, 1);
    EXPECT_EQ(play->answer, c.answer);
    EXPECT_LE(waited, 3.25f) << "within the remote ad_inter_timeout of 3 s and a frame";
    project.RunUntil([] { return false; }, 15.0f);  // past any late answer
    EXPECT_EQ(play->resumed, 1) << "never a second time";
    EXPECT_EQ(project.network.shows, 1);
    EXPECT_EQ(test_support::ErrorsWith(log).size(), static_cast<std::size_t>(c.errorLines));
    int lateLines = 0;
    for (const auto& line : log.Lines())
      lateLines += test_support::Contains(line.text, "after its request had timed out");
    EXPECT_EQ(lateLines, c.lateInfoLines);

    // The service serves on, and a request that timed out leaves no listener behind.
    project.network.behaviour = Behaviour::ClosesAfterAWhile;
    auto next = Await(project.ads().ShowInterstitialAwaitable("main_screen"));
    project.RunUntil([&] { return next->resumed > 0; }, 60.0f);
    EXPECT_TRUE(next->answer);
    EXPECT_TRUE(project.adapter().InterstitialCloseEvent().IsEmpty());
    EXPECT_TRUE(project.adapter().InterstitialFailedEvent().IsEmpty());
  }
}

TEST_F(MisbehavingNetworkTest, ARewardedVideoThatNeverClosesAnswersFalseAtItsBound) {
  Project project(Behaviour::NeverAnswers);
  auto claim = Await(project.ads().ShowRewardedAwaitable());
  float waited = project.RunUntil([&] { return claim->resumed > 0; }, 1000.0f);
  EXPECT_EQ(claim->resumed, 1);
  EXPECT_FALSE(claim->answer);
  EXPECT_LE(waited, Ads::AdsService::REWARDED_TIMEOUT_SECONDS + 0.25f);
  EXPECT_GE(waited, Ads::AdsService::REWARDED_TIMEOUT_SECONDS);
  EXPECT_EQ(test_support::ErrorsWith(log, "rewarded").size(), 1u);
}

}  // namespace
