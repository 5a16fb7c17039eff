#include "integration/sdk/AdOverlay.h"

#include <gtest/gtest.h>

#include "app/base/MonoEventsBroadcaster.h"
#include "engine/async/RoutineScheduler.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "integration/ads/AdsService.h"
#include "integration/ads/IronSourceAdsAdapter.h"
#include "integration/sdk/StandInServices.h"

namespace {

using namespace Integration::Sdk;
using Integration::Scripts::Ads::AdsService;
using Integration::Scripts::Ads::IronSourceAdsAdapter;
using Integration::Scripts::RemoteConfig::GameRemoteConfig;

// The real adapter and service over the stand-in network inside a running engine, frames of 0.25 s.
struct OverlayFixture : ::testing::Test {
  OverlayFixture() {
    engine::Log::SetEchoToStderr(false);
    // The same placement name the tests pass to ShowInterstitialAwaitable.
    config.InterPlacements.value = {"main_screen"};
  }
  ~OverlayFixture() override {
    service.reset();
    adapter.reset();
    standIns.reset();
    engine.Shutdown();
    engine::Log::SetEchoToStderr(true);
  }
  void Start(AdNetworkSettings settings) {
    standIns = std::make_unique<StandInServices>(engine, settings);
    // The holder goes into the persistent scene, where a change of the ordinary scenes does not
    // remove it while the adapter still refers to its component.
    auto& holder = engine.CreateObject("Broadcaster", &engine.scenes().persistentScene());
    broadcaster = &holder.AddComponent<Core::MonoEventsBroadcaster>();
    adapter =
        std::make_unique<IronSourceAdsAdapter>("a4e1b20f", "b6f0e42c", *broadcaster, standIns->adNetwork());
    service = std::make_unique<AdsService>(*adapter, config, engine.routines());
    service->Initialize();
  }
  void Frames(int n, std::vector<engine::PlatformEvent> events = {}) {
    // The events are delivered in the first frame alone; handing them to every frame would repeat
    // them n times.
    for (int i = 0; i < n; ++i) engine.Frame(0.25f, i == 0 ? events : std::vector<engine::PlatformEvent>{});
  }

  engine::Engine engine{MILLINER_SOURCE_DIR "/assets"};
  GameRemoteConfig config;
  // Not owned: the component belongs to the engine's holder object.
  Core::MonoEventsBroadcaster* broadcaster = nullptr;
  std::unique_ptr<StandInServices> standIns;
  std::unique_ptr<IronSourceAdsAdapter> adapter;
  std::unique_ptr<AdsService> service;
};

TEST_F(OverlayFixture, InterstitialIsDrawnInFrontWithACountdownAndClosesWithItsButton) {
  AdNetworkSettings settings;
  settings.interstitialLoadSeconds = 0.5f;
  settings.interstitialSeconds = 1.0f;
  Start(settings);
  // Three frames are 0.75 s, a frame more than the 0.5 s load takes.
  Frames(3);
  ASSERT_TRUE(service->InterstitialReady());

  engine::Task<bool> answer = service->ShowInterstitialAwaitable("main_screen");
  Frames(1);
  AdOverlay& overlay = standIns->overlay();
  ASSERT_TRUE(overlay.isVisible());
  // Compares the overlay's order with the canvases enabled at this moment. A canvas of equal order
  // passes; a higher one fails.
  bool isFrontMost = true;
  for (engine::ui::Canvas* canvas : engine::ui::Canvas::EnabledCanvases(engine))
    if (canvas->sortingOrder() > AdOverlay::SORTING_ORDER) isFrontMost = false;
  EXPECT_TRUE(isFrontMost);
  EXPECT_EQ(overlay.cornerCountdownText(), "1");
  EXPECT_FALSE(overlay.closeButton()->gameObject().activeSelf()) << "no way out before the countdown ends";

  // With the frame already run since the show this makes 4 x 0.25 = 1.0 s, the full countdown, so
  // the button appears.
  Frames(3);
  ASSERT_TRUE(overlay.closeButton()->gameObject().activeSelf());
  // The end of the countdown does not answer the caller; the task completes once the ad has been
  // closed.
  EXPECT_FALSE(answer.IsCompleted());
  overlay.closeButton()->onClick.Invoke();
  Frames(2);
  EXPECT_FALSE(overlay.isVisible());
  ASSERT_TRUE(answer.IsCompleted());
  EXPECT_TRUE(answer.Result());
  EXPECT_EQ(service->intersCounter(), 1);
  // Another 0.75 s covers the 0.5 s load of the following interstitial, which the test itself does
  // not request.
  Frames(3);
  EXPECT_TRUE(service->InterstitialReady()) << "the service asked for the next one";
}

// What the player sees in the close button's corner, frame by frame, until it can be pressed.
TEST_F(OverlayFixture, InterstitialCountsDownInTheCloseButtonsPlaceUntilItCanBePressed) {
  AdNetworkSettings settings;
  settings.interstitialLoadSeconds = 0.25f;
  settings.interstitialSeconds = 3.0f;
  Start(settings);
  Frames(2);
  ASSERT_TRUE(service->InterstitialReady());
  engine::Task<bool> answer = service->ShowInterstitialAwaitable("main_screen");
  Frames(1);
  AdOverlay& overlay = standIns->overlay();
  ASSERT_TRUE(overlay.isVisible());
  EXPECT_EQ(overlay.countdownText(), "") << "the interstitial counts in its corner only";

  std::vector<std::string> seen;  // each text the corner showed, once
  int countingFrames = 0;
  // The limit of 40 frames, 10 s against a 3 s countdown, keeps a countdown that gets stuck from
  // hanging the test.
  while (!overlay.closeButton()->gameObject().activeSelf() && countingFrames < 40) {
    const std::string corner = overlay.cornerCountdownText();
    ASSERT_FALSE(corner.empty()) << "a counting corner shows its seconds";
    // Stored on a change only, so twelve or so frames shrink to one entry per text, and a text
    // that came back later would appear twice.
    if (seen.empty() || seen.back() != corner) seen.push_back(corner);
    // Pressing where the button will be does nothing yet.
    standIns->adNetwork().CloseShownAd();
    ++countingFrames;
    Frames(1);
  }
  // The seconds are rounded up: the corner goes from "1" straight to the button and does not pass
  // through "0".
  EXPECT_EQ(seen, (std::vector<std::string>{"3", "2", "1"}));
  // 3 / 0.25 = 12 frames, with one frame of tolerance either way for where the show falls within a
  // frame.
  EXPECT_GE(countingFrames, 11) << "3 s of 0.25 s frames";
  EXPECT_LE(countingFrames, 13);
  EXPECT_EQ(overlay.cornerCountdownText(), "") << "the button replaces the countdown";
  EXPECT_EQ(overlay.buttonLabel(), "X");
  EXPECT_FALSE(answer.IsCompleted());
  overlay.closeButton()->onClick.Invoke();
  Frames(2);
  ASSERT_TRUE(answer.IsCompleted());
  EXPECT_TRUE(answer.Result());
}

TEST_F(OverlayFixture, RewardedVideoShowsItsTimeLeftAndProgressAndMayBeSkippedFromTheStart) {
  AdNetworkSettings settings;
  settings.rewardedLoadSeconds = 0.25f;
  settings.rewardedSeconds = 2.0f;
  Start(settings);
  Frames(2);
  ASSERT_TRUE(service->RewardedAvailable());
  engine::Task<bool> answer = service->ShowRewardedAwaitable();
  Frames(1);
  AdOverlay& overlay = standIns->overlay();
  ASSERT_TRUE(overlay.isVisible());
  std::vector<std::string> seen;
  // Below any real progress, so the first comparison passes even at 0.
  float lastProgress = -1.0f;
  // Ten frames are 2.5 s, past the 2 s video, so the loop also sees the text after the reward has
  // been earned. Each pass checks first and advances afterwards.
  for (int frame = 0; frame < 10; ++frame) {
    if (seen.empty() || seen.back() != overlay.countdownText()) seen.push_back(overlay.countdownText());
    EXPECT_EQ(overlay.cornerCountdownText(), "") << "a rewarded video never hides its button";
    EXPECT_TRUE(overlay.closeButton()->gameObject().activeSelf());
    EXPECT_GE(overlay.progress(), lastProgress);
    lastProgress = overlay.progress();
    Frames(1);
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"Reward in 2 s", "Reward in 1 s", "Reward earned"}));
  EXPECT_FLOAT_EQ(overlay.progress(), 1.0f);
  EXPECT_EQ(overlay.buttonLabel(), "X");
  overlay.closeButton()->onClick.Invoke();
  // Two seconds for the close and the delayed reward report to arrive, as the task's answer
  // depends on both.
  Frames(8);
  ASSERT_TRUE(answer.IsCompleted());
  EXPECT_TRUE(answer.Result());
}

TEST_F(OverlayFixture, BotRunsAutoCloseSoAWatchedRewardedVideoPaysWithoutATouch) {
  AdNetworkSettings settings;
  settings.rewardedLoadSeconds = 0.25f;
  settings.rewardedSeconds = 1.0f;
  // The ad ends by itself at 1.0 + 0.25 = 1.25 s, five frames in. The twelve frames below leave
  // the rest for the reward report, and no button is pressed anywhere in the test.
  settings.autoCloseSeconds = 0.25f;
  Start(settings);
  Frames(2);
  ASSERT_TRUE(service->RewardedAvailable());
  engine::Task<bool> answer = service->ShowRewardedAwaitable();
  Frames(1);
  EXPECT_EQ(standIns->overlay().buttonLabel(), "Skip") << "a rewarded video may be skipped, unpaid";
  Frames(12);
  ASSERT_TRUE(answer.IsCompleted());
  EXPECT_TRUE(answer.Result());
}

// The test sends a platform event into the engine and does not call the network, so a break
// anywhere along the chain of engine, broadcaster and adapter shows up here. The event kind is the
// same for pausing and resuming; the flag tells them apart.
TEST_F(OverlayFixture, ApplicationPauseReachesTheNetworkThroughTheBroadcaster) {
  Start(AdNetworkSettings{});
  engine::PlatformEvent pause;
  pause.kind = engine::PlatformEvent::Kind::Pause;
  pause.flag = true;
  Frames(1, {pause});
  EXPECT_TRUE(standIns->adNetwork().isPaused());
  pause.flag = false;
  Frames(1, {pause});
  EXPECT_FALSE(standIns->adNetwork().isPaused());
}

}  // namespace
