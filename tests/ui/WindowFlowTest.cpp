// The victory, restart and no-ads windows over the real windows controller, commands and
// ads service (a scripted ad adapter, frames on a bare engine), and the version comparer's
// rules.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/async/RoutineScheduler.h"
#include "engine/contexts/Contexts.h"
#include "engine/core/Scene.h"
#include "engine/di/Context.h"
#include "engine/platform/NativeDataFolder.h"
#include "integration/ads/AdsAvailableService.h"
#include "integration/ads/AdsService.h"
#include "persistence/DataContainer.h"
#include "persistence/UserData.h"
#include "persistence/UserInventory.h"
#include "platform/headless/HeadlessBackend.h"
#include "program/GameRunner.h"
#include "tests/app/AppFixture.h"
#include "tests/support/GameRun.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TraceReader.h"
#include "ui/appupdate/AppVersionComparerService.h"
#include "ui/gamescreen/GameScreenWindowController.h"
#include "ui/noads/NoAdsWindowController.h"
#include "ui/restart/RestartWindowController.h"
#include "ui/victory/VictoryWindowController.h"
#include "ui/windows/HideWindowCommand.h"
#include "ui/windows/ShowModalWindowCommand.h"
#include "ui/windows/ShowWindowCommand.h"
#include "ui/windows/WindowsController.h"

namespace {

using Integration::Scripts::Ads::AdsAvailableService;
using Integration::Scripts::Ads::AdsService;
using Integration::Scripts::RemoteConfig::GameRemoteConfig;
using UI::Windows::BaseWindowController;
using UI::Windows::WindowsController;

// The length of one test frame in seconds. Seconds() divides by it and RestartRun hands it to the
// game's run options, so frame counts below turn into time at 60 frames a second.
constexpr float DT = 1.0f / 60;

// Reads the object's own active flag, which the windows switch, and leaves out whether a parent
// object is active.
bool Shown(const UI::Windows::BaseWindowView& view) {
  return view.gameObject().activeSelf();
}

// Rewarded videos as the test scripts them: available or not, and on show either closed
// after granting the reward or closed without it.
class ScriptedAdapter : public Integration::Scripts::Ads::IAdsAdapter {
 public:
  // Both flags are read at the moment of the call, so a test may change them between two shows of
  // the same adapter.
  bool isRewardedAvailable = true;
  bool grantsReward = true;
  // Counts calls to ShowRewarded, with or without a reward, so a test can tell "no video was asked
  // for" from "a video was shown but paid nothing".
  int rewardedShows = 0;

  void Initialize() override {}
  engine::Event<bool>& RewardedVideoAvailabilityChangedEvent() override { return availability_; }
  engine::Event<>& InterstitialAdReadyEvent() override { return ready_; }
  engine::Event<>& RewardedCloseEvent() override { return rewardedClose_; }
  engine::Event<std::string>& RewardedFailedEvent() override { return rewardedFailed_; }
  engine::Event<std::string>& RewardedRewardedEvent() override { return rewardedRewarded_; }
  engine::Event<>& InterstitialCloseEvent() override { return interstitialClose_; }
  engine::Event<std::string>& InterstitialFailedEvent() override { return interstitialFailed_; }
  bool IsInterstitialReady() const override { return false; }
  bool IsRewardedAvailable() const override { return isRewardedAvailable; }
  void ShowInterstitial() override {}
  // Runs the whole video inside the call: the reward event comes first if granted, then the close
  // event, and both have been raised when the call returns. Anything a test sees happen later is
  // therefore a delay in the code that listens, not in the ad.
  void ShowRewarded() override {
    ++rewardedShows;
    if (grantsReward) rewardedRewarded_.Invoke("DefaultRewardedVideo");
    rewardedClose_.Invoke();
  }
  void LoadInterstitial() override {}
  void HideBanner() override {}
  void DestroyBanner() override {}
  void ShowBanner() override {}
  void LoadBanner(const std::string&, const std::string&) override {}

 private:
  // The accessors above hand out references to these, so the adapter has to outlive its
  // subscribers.
  engine::Event<bool> availability_;
  engine::Event<> ready_;
  engine::Event<> rewardedClose_;
  engine::Event<std::string> rewardedFailed_;
  engine::Event<std::string> rewardedRewarded_;
  engine::Event<> interstitialClose_;
  engine::Event<std::string> interstitialFailed_;
};

// Keeps the network reachable, which leaves the adapter's isRewardedAvailable as the one thing a
// case varies to make a video unavailable.
struct AlwaysReachable : Integration::Services::IReachability {
  Integration::Services::NetworkReachability internetReachability() const override {
    return Integration::Services::NetworkReachability::ReachableViaLocalAreaNetwork;
  }
};

// Stands for a window below the victory window.
struct GameWindow : BaseWindowController {
  explicit GameWindow(UI::Windows::BaseWindowView& view) : BaseWindowController(view) {}
};

// Builds a small UI context by hand: the fixture owns the data, the adapter and the views, and the
// context makes the services, controllers and commands around them. Tests open windows through the
// windows controller and then invoke the views' events as a player's taps would.
struct WindowFlow : AppFixture, ::testing::Test {
  WindowFlow() : folder(temp.root().string()), container(folder) {
    // Both saveables are in the container before the profile model is built on it, since the coins
    // the tests read go through that model.
    container.RegisterSaveable(std::make_unique<VarnelCommon::UserProfile::UserInventory>())
        .RegisterSaveable(std::make_unique<VarnelCommon::UserProfile::UserData>());
    profile = std::make_unique<VarnelCommon::UserProfile::BaseUserProfileModel>(container);
    // The amounts the tests expect come from here: 50 coins for a plain close, and 50 * 3 = 150
    // for a claim whose video paid.
    reward.RewardData_ = {"coins", 50};
    reward.Multiplier = 3;

    using namespace UI::Windows;
    // Instances bound this way stay owned by the fixture, so they must live until the context is
    // disposed.
    context.Bind<engine::RoutineScheduler>().FromInstance(engine.routines());
    context.Bind<Integration::Scripts::Ads::IAdsAdapter>().FromInstance(adapter);
    context.Bind<Integration::Services::IReachability>().FromInstance(network);
    context.Bind<GameRemoteConfig>().FromInstance(config);
    context.Bind<AdsService>().AsSingle();
    context.Bind<AdsAvailableService>().AsSingle();
    context.Bind<Game::Data::LevelReward>().FromInstance(reward);
    context.Bind<VarnelCommon::UserProfile::BaseUserProfileModel>().FromInstance(*profile);
    // The views have to exist before the bindings below, which dereference these pointers at once.
    victoryView = &View<UI::Victory::VictoryWindowView>("Victory");
    restartView = &View<UI::Restart::RestartWindowView>("Restart");
    noAdsView = &View<UI::NoAds::NoAdsWindowView>("NoAds");
    gameWindow = std::make_unique<GameWindow>(View<BaseWindowView>("Game"));
    context.Bind<UI::Victory::VictoryWindowView>().FromInstance(*victoryView);
    context.Bind<UI::Restart::RestartWindowView>().FromInstance(*restartView);
    context.Bind<UI::NoAds::NoAdsWindowView>().FromInstance(*noAdsView);
    context.Bind<UI::Victory::VictoryWindowModel>().AsSingle();
    context.Bind<UI::Restart::RestartWindowModel>().AsSingle();
    // NonLazy makes the context build these controllers without waiting for someone to ask for
    // them. They have to exist before a test invokes an event of their views, or the tap would
    // reach nobody.
    context.BindInterfacesAndSelfTo<UI::Victory::VictoryWindowController>().AsSingle().NonLazy();
    context.BindInterfacesAndSelfTo<UI::NoAds::NoAdsWindowController>().AsSingle().NonLazy();
    // Registration hangs on the creation of the controller, so whoever gets it from the context
    // finds the windows already in its registry. The two controllers resolved here are the
    // context's single ones, the same that listen to the fixture's views.
    context.Bind<WindowsController>().AsSingle().OnInstantiated(
        [this](engine::di::Context& c, WindowsController& w) {
          w.RegisterWindow<UI::Victory::VictoryWindowController>(
              c.Resolve<UI::Victory::VictoryWindowController>());
          w.RegisterWindow<UI::NoAds::NoAdsWindowController>(c.Resolve<UI::NoAds::NoAdsWindowController>());
          // This window is made by the fixture and is not bound in the context, so it is passed
          // directly instead of being resolved.
          w.RegisterWindow<GameWindow>(*gameWindow);
        });
    context.Bind<ShowWindowCommandProvider>().AsSingle();
    context.Bind<HideWindowCommandProvider>().AsSingle();
    context.BindFactory<HideWindowCommand, HideWindowCommandFactory>();
    context.BindFactory<ShowWindowCommand, ShowWindowCommandFactory>();
    context.Start();
    // The context owns the controller; this pointer only saves the tests from resolving it again,
    // and is good until the context is disposed.
    windows = &context.Resolve<WindowsController>();
  }
  // gameWindow is declared after the context and would be destroyed before it. Disposing in the
  // destructor body ends the context while that window and all bound instances still exist.
  ~WindowFlow() { context.Dispose(); }

  // Makes a named object with a view of type V on it. The object is switched off before the view
  // is added, so a view that Shown() reports as active was opened by the test.
  template <class V>
  V& View(const char* name) {
    engine::GameObject& object = Make(name, true);
    object.SetActive(false);
    return object.AddComponent<V>();
  }
  double Coins() const { return profile->GetCurrencyCount("coins"); }
  // Runs the nearest whole number of frames; the added half stops float error from losing one. For
  // 1.5 seconds, 1.5 / DT is about 90, plus 0.5 is about 90.5, and the cast gives 90 frames.
  void Seconds(float s) { Frames(static_cast<int>(s / DT + 0.5f), DT); }
  template <class T>
  void Open() {
    windows->ShowWindow<T>();
  }

  // The order of these members matters: each of the first four is built from the one before it,
  // and destruction runs backwards, so the folder on disk goes last, after the profile and the
  // container that use it.
  test_support::TempFolder temp{"windowflow"};
  engine::NativeDataFolder folder;
  VarnelCommon::SaveSystem::DataContainer container;
  std::unique_ptr<VarnelCommon::UserProfile::BaseUserProfileModel> profile;
  Game::Data::LevelReward reward;
  GameRemoteConfig config;
  ScriptedAdapter adapter;
  AlwaysReachable network;
  engine::di::Context context{"Ui"};
  UI::Victory::VictoryWindowView* victoryView = nullptr;
  UI::Restart::RestartWindowView* restartView = nullptr;
  UI::NoAds::NoAdsWindowView* noAdsView = nullptr;
  std::unique_ptr<GameWindow> gameWindow;
  WindowsController* windows = nullptr;
};

TEST_F(WindowFlow, VictoryShowsTheRewardAndATapPaysItOnceAndLeavesNoWindow) {
  Open<UI::Victory::VictoryWindowController>();
  EXPECT_EQ(victoryView->rewardLabel, nullptr);  // labels are optional; the data still flows
  // No frame runs between the tap and the checks, so the payment and the closing both have to
  // happen inside this call.
  victoryView->WindowClick.Invoke();
  EXPECT_EQ(Coins(), 50.0);
  EXPECT_FALSE(Shown(*victoryView));
  EXPECT_TRUE(windows->openedWindows().empty()) << "no window until the next switch";
  // The plain tap takes the unmultiplied reward without asking for a video, even though the
  // adapter has one available.
  EXPECT_EQ(adapter.rewardedShows, 0);
}

TEST_F(WindowFlow, ClaimPaysTheMultipliedRewardOnlyWhenTheVideoPaid) {
  struct Case {
    bool isAvailable;
    bool grantsReward;
    double coins;
  };
  // In order: the video pays, so 50 * 3 = 150; the video is shown but closes without a reward, so
  // the plain 50; no video is available, so the plain 50 again, and grantsReward plays no part.
  const Case cases[] = {{true, true, 150.0}, {true, false, 50.0}, {false, true, 50.0}};
  // The profile is shared by the cases and its balance grows from 0 to 150, 200 and 250, so each
  // case is judged by the difference.
  double before = 0.0;
  for (const Case& c : cases) {
    adapter.isRewardedAvailable = c.isAvailable;
    adapter.grantsReward = c.grantsReward;
    Open<UI::Victory::VictoryWindowController>();
    victoryView->ClaimButtonClick.Invoke();
    Seconds(1.5f);  // the second after the close in which a late reward still counts
    EXPECT_EQ(Coins() - before, c.coins) << c.isAvailable << c.grantsReward;
    // Also the starting condition of the next case, which opens the victory window on an empty
    // stack.
    EXPECT_TRUE(windows->openedWindows().empty());
    before = Coins();
  }
}

TEST_F(WindowFlow, TapsWhileAClaimWaitsForItsVideoNeitherPayNorCloseAgain) {
  // The game window is opened and hidden again first, so the victory window then stands alone in
  // the stack, with nothing below it to come back.
  Open<GameWindow>();
  windows->HideWindow();
  Open<UI::Victory::VictoryWindowController>();
  // The scripted video is over when this returns, but the claim is still waiting out its second.
  // The two taps below fall into that wait, as no frame has run yet.
  victoryView->ClaimButtonClick.Invoke();
  victoryView->WindowClick.Invoke();  // within the second after the video closed
  victoryView->ClaimButtonClick.Invoke();
  Seconds(1.5f);
  // A tap that got through would show here: a plain payment on top would make 200 and a second
  // claim 300.
  EXPECT_EQ(Coins(), 150.0) << "paid once, multiplied";
  EXPECT_EQ(adapter.rewardedShows, 1);
  EXPECT_TRUE(windows->openedWindows().empty());
}

TEST_F(WindowFlow, AnyTapClosesTheNoAdsWindow) {
  Open<UI::NoAds::NoAdsWindowController>();
  // Goes through the view's pointer handler, the way a real tap on the window arrives. The
  // temporary event data lives until the end of the full statement, so it is valid for the whole
  // call.
  noAdsView->OnPointerClick(*std::make_unique<engine::ui::PointerEventData>());
  EXPECT_FALSE(Shown(*noAdsView));
  EXPECT_TRUE(windows->openedWindows().empty());
}

// The restart window in the real UI scene over the game scene, with the local ad network:
// what it opens and what it reports to the level controller (its trace lines).
struct RestartRun : ::testing::Test {
  // Starts the game and leaves it with the restart window open. It is a separate void function
  // because the offline choice differs by test and the ASSERT macros need to return without a
  // value.
  void Run(bool isOffline) {
    program::RunOptions options = test_support::GameRunOptions(dataFolder, DT);
    options.offline = isOffline;
    options.tracePath = (dataFolder.root() / "trace.jsonl").string();
    // Rewarded videos load fast and close by themselves once watched.
    std::ofstream(dataFolder.root() / "AdNetwork.json")
        << R"({"rewardedLoadSeconds": 0.1, "rewardedSeconds": 0.5, "autoCloseSeconds": 0})";
    std::string error;
    ASSERT_TRUE(test_support::StartGame(runner, options, backend, &error)) << error;
    ui = test_support::FramesUntilLoaded(*runner, "Ui", 600);
    ASSERT_NE(ui, nullptr);
    Frames(30);
    windows = &ui->Resolve<WindowsController>();
    restart = &ui->Resolve<UI::Restart::RestartWindowView>();
    // Closes the window the game came up with, so that the game screen is alone in the stack. The
    // loose button then swaps it for the restart window, which is why the tests find only that one
    // open.
    windows->HideWindow();
    windows->ShowWindow<UI::GameScreen::GameScreenWindowController>();
    ui->Resolve<UI::GameScreen::GameScreenWindowView>().LooseButtonClick.Invoke();
  }
  ~RestartRun() override { runner.reset(); }
  void Frames(int n) { test_support::Frames(*runner, n); }
  // Reads the trace file while the game still runs and returns the events of its "level" lines in
  // file order. Callers run a few frames first, so that a call to the level controller has had
  // time to leave its line.
  std::vector<std::string> LevelEvents() {
    std::vector<std::string> events;
    for (const auto& line :
         test_support::LinesOfKind(test_support::ReadTraceSoFar(dataFolder.root() / "trace.jsonl"), "level"))
      events.push_back(line["event"]);
    return events;
  }
  // Returns the base pointer because openedWindows() holds base pointers, and the expected stacks
  // are compared with it element by element.
  template <class T>
  BaseWindowController* Controller() {
    return &ui->Resolve<T>();
  }

  test_support::TempFolder dataFolder{"restartrun"};
  engine::LogCapture log;
  platform::HeadlessBackend backend{{540, 960}};
  std::unique_ptr<program::GameRunner> runner;
  // These three are null until Run() has loaded the UI scene. They point into objects owned by the
  // running game, so they are no longer valid once the runner is reset.
  engine::di::Context* ui = nullptr;
  WindowsController* windows = nullptr;
  UI::Restart::RestartWindowView* restart = nullptr;
};

TEST_F(RestartRun, ContinueWithoutAVideoOpensTheNoAdsWindowWhoseTapBringsTheRestartWindowBack) {
  Run(true);
  using Stack = std::vector<BaseWindowController*>;
  auto* restartWindow = Controller<UI::Restart::RestartWindowController>();
  EXPECT_EQ(windows->openedWindows(), Stack{restartWindow});
  // Offline there is no video to offer, so the no-ads window goes on top of the restart window,
  // which stays in the stack but is hidden.
  restart->ContinueButtonListener.Invoke();
  EXPECT_EQ(windows->openedWindows(), (Stack{restartWindow, Controller<UI::NoAds::NoAdsWindowController>()}));
  EXPECT_FALSE(Shown(*restart)) << "replaced, not covered";
  ui->Resolve<UI::NoAds::NoAdsWindowView>().Close.Invoke();
  EXPECT_EQ(windows->openedWindows(), Stack{restartWindow});
  EXPECT_TRUE(Shown(*restart));
  // Gives a wrongly sent call time to reach the trace, without which the empty list would prove
  // little.
  Frames(5);
  EXPECT_TRUE(LevelEvents().empty()) << "the level controller is not called";
  restart->RestartButtonListener.Invoke();
  EXPECT_EQ(windows->openedWindows(), Stack{Controller<UI::GameScreen::GameScreenWindowController>()});
  Frames(2);
  EXPECT_EQ(LevelEvents(), std::vector<std::string>{"restart"});
}

TEST_F(RestartRun, ContinueWithAWatchedVideoContinuesTheLevelAndReturnsToTheGameScreen) {
  Run(false);
  restart->ContinueButtonListener.Invoke();
  restart->RestartButtonListener.Invoke();  // a tap while the video plays changes nothing
  // Waits for the video to load, play and close, which takes 0.1 + 0.5 seconds by the settings in
  // Run(). The limit of 600 frames ends the loop if the game screen does not come, and the check
  // below then fails.
  for (int i = 0;
       i < 600 && windows->CurrentWindow() != Controller<UI::GameScreen::GameScreenWindowController>(); ++i)
    Frames(1);
  EXPECT_EQ(windows->openedWindows(),
            std::vector<BaseWindowController*>{Controller<UI::GameScreen::GameScreenWindowController>()});
  Frames(2);
  // The single entry also shows that the restart tap during the video was dropped, as it would
  // have added "restart".
  EXPECT_EQ(LevelEvents(), std::vector<std::string>{"continue"});
}

TEST(VersionComparer, DottedVersionsCompareByNumberWithMissingPartsLowest) {
  struct Case {
    const char* installed;
    const char* minimal;
    bool isUpdate;
  };
  // Parts are compared as numbers: 10 beats 9, so 1.10 is newer than 1.9, and 01 equals 1. A
  // missing part ranks below 0, so 1.2 needs an update to 1.2.0 but not the other way round.
  // 2147483647, the largest signed 32-bit number, is still accepted.
  const Case cases[] = {
      {"1.2", "1.2", false},        {"1.2", "1.2.1", true},         {"1.10", "1.9", false},
      {"1.2.0", "1.2", false},      {"1.2", "1.2.0", true},         {"1.0.0", "0.1.0", false},
      {"1.0.0", "1.0.0.1", true},   {"2.0", "10.0", true},          {"1.0.0", "01.0.0", false},
      {"1.2.3.4", "1.2.3.5", true}, {"2147483647.0", "1.0", false},
  };
  for (const Case& c : cases) {
    GameRemoteConfig config;
    config.minimalAppVersion = c.minimal;
    UI::AppUpdate::AppVersionComparerService service(config, c.installed);
    EXPECT_EQ(service.IsUpdateApp(), c.isUpdate) << c.installed << " vs " << c.minimal;
  }
}

TEST(VersionComparer, AMalformedVersionIsAFormatErrorNamingIt) {
  // Taken with the cases above, a version is two to four parts of plain digits, with no empty
  // part, sign, space or letter. The last text is one more than the largest signed 32-bit number.
  const char* malformed[] = {"",     "1",    "1.",   ".1",   "1..2", "1.2.3.4.5",
                             "1.2b", " 1.2", "-1.2", "1.2 ", "v1.2", "1.2147483648"};
  for (const char* text : malformed) {
    GameRemoteConfig config;
    config.minimalAppVersion = text;
    UI::AppUpdate::AppVersionComparerService remote(config, "1.0.0");
    // The message is checked as well as the type, so the exception is caught by hand. For v1.2 it
    // must contain minimal_app_version 'v1.2'.
    try {
      remote.IsUpdateApp();
      ADD_FAILURE() << "accepted '" << text << "'";
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find("minimal_app_version '" + std::string(text) + "'"),
                std::string::npos)
          << e.what();
    }
    // The minimal version is now well formed, so an exception can only come from the installed
    // one, which goes through the same texts.
    config.minimalAppVersion = "1.0";
    UI::AppUpdate::AppVersionComparerService installed(config, text);
    EXPECT_THROW(installed.IsUpdateApp(), std::invalid_argument) << text;
  }
}

}  // namespace
