// The integration installers over the outside services: the stand-ins bound under their roles'
// interfaces, the container's missing-binding error when a role is not bound, and a scripted
// fake bound through the project context's binding hook, the way the program binds its choice.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "app/base/MonoEventsBroadcaster.h"
#include "engine/async/RoutineScheduler.h"
#include "engine/contexts/ContextTypes.h"
#include "engine/contexts/Contexts.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/di/BindingBuilder.h"
#include "engine/di/Context.h"
#include "integration/BuildSettings.h"
#include "integration/IntegrationTypes.h"
#include "integration/ads/AdsAvailableService.h"
#include "integration/ads/AdsInstaller.h"
#include "integration/ads/AdsService.h"
#include "integration/remoteconfig/RemoteConfigInstaller.h"
#include "integration/sdk/StandInServices.h"
#include "integration/services/IAdMediation.h"
#include "integration/services/IReachability.h"
#include "integration/services/IRemoteSettingsStore.h"

namespace {

using namespace Integration::Scripts;
using namespace Integration::Services;
using Integration::Sdk::StandInServices;

// Follows remote values from the settings store through the config installer into the config the
// ads service works with. No frame is run, so whatever is checked has to happen during the set-up
// or within the call itself.
TEST(IntegrationInstallers, RemoteValuesReachTheAdsServiceWhichStartsTheNetworkAtStartUp) {
  engine::Log::SetEchoToStderr(false);
  // Captures from before the engine is made, so the key search below also covers the start-up
  // lines.
  engine::LogCapture log;
  engine::Engine engine(MILLINER_SOURCE_DIR "/assets");
  {
    StandInServices standIns(engine, {});
    standIns.remoteSettings().SetServerValues({{"ad_inter_enabled", false}, {"ad_inters_per_session", 1}});
    // Fetched before the context starts, so the values are already there when the config is
    // filled.
    standIns.remoteSettings().Fetch();

    auto& holder = engine.CreateObject("Broadcaster", &engine.scenes().persistentScene());
    auto& broadcaster = holder.AddComponent<Core::MonoEventsBroadcaster>();
    // Declared before the context, so the asset outlives whatever the context makes from it.
    RemoteConfig::GameRemoteConfig asset;
    RemoteConfig::RemoteConfigInstaller remoteConfig;
    remoteConfig.gameRemoteConfig = &asset;
    Ads::AdsInstaller ads;

    engine::di::Context context("Project");
    context.Bind<engine::Engine>().FromInstance(engine);
    context.Bind<engine::RoutineScheduler>().FromInstance(engine.routines());
    context.Bind<Core::MonoEventsBroadcaster>().FromInstance(broadcaster);
    context.Bind<IRemoteSettingsStore>().FromInstance(standIns.remoteSettings());
    context.Bind<IReachability>().FromInstance(standIns.network());
    context.Bind<IAdMediation>().FromInstance(standIns.adNetwork());
    context.Install(remoteConfig, ads);
    context.Start();

    auto& config = context.Resolve<RemoteConfig::GameRemoteConfig>();
    EXPECT_NE(&config, &asset) << "a working copy";
    EXPECT_FALSE(config.interEnabled);
    // The remote value may change only the working copy. Written into the asset, it would replace
    // the authored default for later users.
    EXPECT_TRUE(asset.interEnabled);
    EXPECT_EQ(config.maxIntersPerSession, 1);
    // Nothing has resolved the ads service up to here, so Install or Start must have made it.
    EXPECT_TRUE(standIns.adNetwork().isInitialised()) << "the ads service is made and initialised eagerly";
    bool isInitLogged = false;
    for (const auto& line : log.Lines()) isInitLogged = isInitLogged || line.text == "Initialize IronSrc";
    EXPECT_TRUE(isInitLogged);
    for (const auto& line : log.Lines()) {
      EXPECT_EQ(line.text.find(Integration::BuildSettings::AD_IOS_APP_KEY), std::string::npos)
          << "app keys are never logged";
      EXPECT_EQ(line.text.find(Integration::BuildSettings::AD_ANDROID_APP_KEY), std::string::npos)
          << "app keys are never logged";
    }
    engine::Task<bool> answer = context.Resolve<Ads::AdsService>().ShowInterstitialAwaitable("main_screen");
    // Complete without a frame, so the refusal is decided before any waiting. The assert also
    // guards the Result call below.
    ASSERT_TRUE(answer.IsCompleted());
    EXPECT_FALSE(answer.Result()) << "switched off remotely";
    EXPECT_FALSE(context.Resolve<Ads::AdsAvailableService>().IsRewardedAvailable()) << "nothing loaded yet";
    context.Dispose();
  }
  engine.Shutdown();
  engine::Log::SetEchoToStderr(true);
}

TEST(IntegrationInstallers, RemoteConfigInstallerWithoutItsAssetSaysSo) {
  engine::di::Context context("Project");
  RemoteConfig::RemoteConfigInstaller installer;
  try {
    // The error has to come from Install itself, as this context is never started. The message
    // must name the unset field, so that whoever set up the installer can find it.
    context.Install(installer);
    ADD_FAILURE();
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("gameRemoteConfig"), std::string::npos) << e.what();
  }
}

// A remote-settings store whose values the test sets and whose update notification it raises.
class ScriptedRemoteStore : public IRemoteSettingsStore {
 public:
  using Value = std::variant<std::int32_t, float, bool, std::string>;
  // Each value keeps its type, and a getter answers only for that type. With an int32 0 stored
  // under a key, GetInt gives 0 while GetFloat and GetBool give nothing.
  std::map<std::string, Value> values;

  // Looks at the key alone, so it can be true while a getter of another type returns nothing.
  bool HasKey(const std::string& key) const override { return values.count(key) > 0; }
  std::optional<std::string> GetString(const std::string& key) const override {
    return Read<std::string>(key);
  }
  std::optional<std::int32_t> GetInt(const std::string& key) const override {
    return Read<std::int32_t>(key);
  }
  std::optional<float> GetFloat(const std::string& key) const override { return Read<float>(key); }
  std::optional<bool> GetBool(const std::string& key) const override { return Read<bool>(key); }

 private:
  template <class T>
  std::optional<T> Read(const std::string& key) const {
    // Uses find because operator[] would add the missing key and cannot be called in a const
    // method.
    auto found = values.find(key);
    // A missing key and a value of another type both come back as nullopt. The type is checked
    // first because std::get throws on a mismatch.
    if (found == values.end() || !std::holds_alternative<T>(found->second)) return std::nullopt;
    return std::get<T>(found->second);
  }
};

// An ad-mediation SDK that journals the calls it gets; the test raises its callbacks.
class ScriptedAdMediation : public IAdMediation {
 public:
  // Calls in the order they arrive. Tests compare the whole list, so an extra or reordered call
  // fails them too.
  std::vector<std::string> calls;
  std::string appKey;
  // Set by the test. LoadInterstitial does not raise it, so an ad is ready only when the test says
  // so.
  bool isInterstitialReady = false;

  // The ad units are joined into the entry, as in "Init rewardedvideo banner interstitial". The
  // key is kept apart, so a test can check it on its own.
  void Init(const std::string& key, const std::vector<std::string>& adUnits) override {
    appKey = key;
    std::string units;
    for (const std::string& unit : adUnits) units += " " + unit;
    calls.push_back("Init" + units);
  }
  void ValidateIntegration() override { calls.push_back("ValidateIntegration"); }
  void ShouldTrackNetworkState(bool isTracking) override {
    calls.push_back(std::string("ShouldTrackNetworkState ") + (isTracking ? "on" : "off"));
  }
  bool IsInterstitialReady() const override { return isInterstitialReady; }
  bool IsRewardedVideoAvailable() const override { return false; }
  void LoadInterstitial() override { calls.push_back("LoadInterstitial"); }
  void ShowInterstitial() override {
    calls.push_back("ShowInterstitial");
    // A shown ad is used up, so a test must set the flag again before it asks for another. The
    // close is not reported here either; the test raises InterstitialAdClosed when it wants it.
    isInterstitialReady = false;
  }
  void ShowRewardedVideo() override { calls.push_back("ShowRewardedVideo"); }
  void LoadBanner(BannerSize, BannerPosition) override { calls.push_back("LoadBanner"); }
  void DisplayBanner() override { calls.push_back("DisplayBanner"); }
  void HideBanner() override { calls.push_back("HideBanner"); }
  void DestroyBanner() override { calls.push_back("DestroyBanner"); }
  void OnApplicationPause(bool isPaused) override {
    calls.push_back(std::string("OnApplicationPause ") + (isPaused ? "on" : "off"));
  }
};

struct ScriptedReachability : IReachability {
  // Starts out connected, so only a test about a lost connection has to change it.
  NetworkReachability state = NetworkReachability::ReachableViaCarrierDataNetwork;
  NetworkReachability internetReachability() const override { return state; }
};

// An engine over a project template that holds the two integration installers only (the game's
// settings asset behind it), with scripted fakes of the three outside roles.
struct OutsideServicesFixture : ::testing::Test {
  OutsideServicesFixture() {
    engine::Log::SetEchoToStderr(false);
    // The engine's own root holds this test's project template; what is not found there, such as
    // the game's settings asset, comes from the game's assets.
    engine.resources().AddFallbackRoot(MILLINER_SOURCE_DIR "/assets");
    // Both sets of types are registered before a test starts the project, because the project
    // template names them.
    engine::contexts::RegisterContextTypes(engine.types());
    Integration::RegisterIntegrationTypes(engine.types());
    auto& holder = engine.CreateObject("Broadcaster", &engine.scenes().persistentScene());
    broadcaster = &holder.AddComponent<Core::MonoEventsBroadcaster>();
    // Held by pointer, so it can be made after the registration and dropped ahead of the engine's
    // shutdown.
    contexts = std::make_unique<engine::contexts::Contexts>(engine);
  }
  ~OutsideServicesFixture() override {
    // The contexts go first, since their services use the engine and the fakes. The order of the
    // next two steps matters for the same reason as the order of the members.
    contexts.reset();
    engine.Shutdown();
    engine::Log::SetEchoToStderr(true);
  }
  // Binds what the program binds ahead of the installers, each role unless `left` names it.
  void BindOutside(engine::di::Context& project, const std::string& left = "") {
    // Bound in every case, so a missing-binding error can only be about the role left out.
    project.Bind<Core::MonoEventsBroadcaster>().FromInstance(*broadcaster);
    if (left != "store") project.Bind<IRemoteSettingsStore>().FromInstance(store);
    if (left != "reachability") project.Bind<IReachability>().FromInstance(reachability);
    if (left != "mediation") project.Bind<IAdMediation>().FromInstance(mediation);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(1.0f / 60, {});
  }

  // Declared before the contexts, as are the broadcaster pointer and the fakes, so all of them
  // outlive what the contexts build.
  engine::Engine engine{MILLINER_SOURCE_DIR "/tests/integration/assets"};
  Core::MonoEventsBroadcaster* broadcaster = nullptr;
  ScriptedRemoteStore store;
  ScriptedAdMediation mediation;
  ScriptedReachability reachability;
  std::unique_ptr<engine::contexts::Contexts> contexts;
};

TEST_F(OutsideServicesFixture, GameSideRunsAgainstFakesBoundThroughTheProjectHook) {
  // The types are written out because the getter must match the stored alternative. A bare string
  // literal is a pointer, which can also convert to bool.
  store.values = {{"ad_inters_per_session", std::int32_t{0}}, {"minimal_app_version", std::string("2.0.0")}};
  // The hook runs before the template's installers, so the roles are bound by the time the
  // installers' services need them.
  contexts->StartProject([this](engine::di::Context& project) { BindOutside(project); });
  engine::di::Context& project = contexts->project();

  auto& config = project.Resolve<RemoteConfig::GameRemoteConfig>();
  EXPECT_EQ(config.maxIntersPerSession, 0);
  EXPECT_EQ(config.minimalAppVersion, "2.0.0");
  EXPECT_TRUE(config.interEnabled) << "a key the store does not hold keeps the authored value";
  // The whole start-up in order: the SDK is initialised before anything else is asked of it, and
  // the first interstitial is requested last.
  EXPECT_EQ(mediation.calls,
            (std::vector<std::string>{"Init rewardedvideo banner interstitial", "ValidateIntegration",
                                      "ShouldTrackNetworkState on", "LoadInterstitial"}));
  EXPECT_EQ(mediation.appKey, Integration::BuildSettings::AD_ANDROID_APP_KEY) << "the build setting";

  // An interstitial is shown through the fake and answers when the fake reports the close.
  auto& ads = project.Resolve<Ads::AdsService>();
  // The fake never becomes ready by itself, and the journal is emptied next so that the start-up
  // calls do not count in the comparison below.
  mediation.isInterstitialReady = true;
  mediation.calls.clear();
  engine::Task<bool> shown = ads.ShowInterstitialAwaitable("main_screen");
  // Gives the waiting routine frames to run in. The task still must not finish, since the close
  // has not been raised.
  Frames(2);
  EXPECT_EQ(mediation.calls, std::vector<std::string>{"ShowInterstitial"});
  EXPECT_FALSE(shown.IsCompleted()) << "waits for the SDK's close";
  mediation.InterstitialAdClosed.Invoke();
  // The close only wakes the waiting side; the answer arrives as the frames run.
  Frames(2);
  ASSERT_TRUE(shown.IsCompleted());
  EXPECT_TRUE(shown.Result());
  EXPECT_EQ(mediation.calls.back(), "LoadInterstitial") << "the next one starts loading";
  // Showing the first ad cleared the flag. Set again, it leaves the cap as the reason for the
  // refusal and not a missing ad.
  mediation.isInterstitialReady = true;
  engine::Task<bool> capped = ads.ShowInterstitialAwaitable("main_screen");
  // Refused within the call, with no frame in between.
  ASSERT_TRUE(capped.IsCompleted());
  EXPECT_FALSE(capped.Result()) << "the remote cap of the fake store holds";

  // The fake's pause and update notifications reach the game side.
  broadcaster->ApplicationPause.Invoke(true);
  EXPECT_EQ(mediation.calls.back(), "OnApplicationPause on");
  // Changing the map alone tells nobody. The config picks up the value when Updated is raised, in
  // the same object resolved at the start of the test.
  store.values["ad_inter_enabled"] = false;
  store.Updated.Invoke();
  EXPECT_FALSE(config.interEnabled);

  auto& available = project.Resolve<Ads::AdsAvailableService>();
  EXPECT_TRUE(available.HasConnection());
  // No event goes with this change, so the service has to ask for the state on each call.
  reachability.state = NetworkReachability::NotReachable;
  EXPECT_FALSE(available.HasConnection());
  // The fake is still ready from the capped attempt, which never reached its ShowInterstitial, so
  // only the lost connection can make this false.
  EXPECT_FALSE(available.IsInterstitialReady()) << "no connection, even with an interstitial ready";
}

TEST_F(OutsideServicesFixture, AnUnboundRoleIsTheContainersMissingBindingNamingIt) {
  struct Case {
    const char* left;
    const char* interfaceName;
  };
  const Case cases[] = {{"store", "Integration::Services::IRemoteSettingsStore"},
                        {"mediation", "Integration::Services::IAdMediation"},
                        {"reachability", "Integration::Services::IReachability"}};
  // Each pass builds its own context with all roles but one, and the trace names the role left out
  // if a check fails.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.left);
    engine::di::Context project("Project");
    project.Bind<engine::Engine>().FromInstance(engine);
    project.Bind<engine::RoutineScheduler>().FromInstance(engine.routines());
    BindOutside(project, c.left);
    RemoteConfig::GameRemoteConfig asset;
    RemoteConfig::RemoteConfigInstaller remoteConfig;
    remoteConfig.gameRemoteConfig = &asset;
    Ads::AdsInstaller ads;
    // The error may come from any of the three calls. The Resolve is there for a role that is
    // first needed when that service is made.
    try {
      project.Install(remoteConfig, ads);
      project.Start();
      project.Resolve<Ads::AdsAvailableService>();
      ADD_FAILURE() << "no error without the binding";
    } catch (const engine::di::MissingBindingError& e) {
      // The full interface name is searched for, so an error about some other binding does not
      // pass.
      EXPECT_NE(std::string(e.what()).find(c.interfaceName), std::string::npos) << e.what();
    }
    // The asset and the installers are declared after the context and would be destroyed before
    // it, so it is disposed here while they still exist. This also ends a context whose start was
    // cut short by the error.
    project.Dispose();
  }
  // The project template's installers get the same error when nothing binds the roles.
  try {
    // Without a hook nothing is bound ahead of the installers, and the first role to be missed is
    // the settings store.
    contexts->StartProject();
    ADD_FAILURE() << "the project starts without its outside services";
  } catch (const engine::di::MissingBindingError& e) {
    EXPECT_NE(std::string(e.what()).find("IRemoteSettingsStore"), std::string::npos) << e.what();
  }
}

}  // namespace
