// The game screen and main screen in the real UI scene over the real game scene (null
// device, fixed frame time): what they show for each hub signal, and the scene's start-up.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/base/SignalsController.h"
#include "engine/contexts/Contexts.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/creation/controllers/HatCreationController.h"
#include "game/creation/controllers/LevelController.h"
#include "platform/headless/HeadlessBackend.h"
#include "program/GameRunner.h"
#include "tests/support/GameRun.h"
#include "tests/support/TempFolder.h"
#include "ui/gamescreen/GameScreenWindowController.h"
#include "ui/mainscreen/MainScreenWindowController.h"
#include "ui/victory/VictoryWindowController.h"
#include "ui/windows/WindowsController.h"

using Game::Controllers::SignalType;
using UI::GameScreen::GameScreenWindowController;
using UI::GameScreen::GameScreenWindowView;

namespace {

// Boots the whole game on a headless backend, waits for the "Ui" scene and then drives it from
// outside: the tests send hub signals or click buttons, step a number of frames and read the
// result from the view. The fixture takes its objects from two contexts, the screen, view and
// window stack from "Ui" and the signal hub from "Game", so a signal sent in one scene is checked
// for its effect in the other. Nothing moves between calls to Frames or Seconds, so tweens,
// animators and delays are checked at exact frame counts.
constexpr float DT = 1.0f / 60;

// Loads the game once per test. A constructor cannot use the fatal ASSERT macros, so a failed load
// leaves the pointers null and SetUp turns that into a fatal failure before a test body can use
// them.
struct UiRun : ::testing::Test {
  // Each test process gets its own data folder: ctest runs these tests side by side.
  UiRun() : backend({540, 960}) {
    engine::Log::SetEchoToStderr(false);
    std::string error;
    EXPECT_TRUE(
        test_support::StartGame(runner, test_support::GameRunOptions(dataFolder, DT), backend, &error))
        << error;
    ui = test_support::FramesUntilLoaded(*runner, "Ui", 600);
    Frames(2);  // the UI scene's components start
    // Leaves the remaining pointers null; SetUp then stops the test.
    if (ui == nullptr) return;
    engine::Scene* gameScene = runner->engine().scenes().GetSceneByName("Game");
    game = runner->contexts().ForScene(*gameScene);
    view = &ui->Resolve<GameScreenWindowView>();
    controller = &ui->Resolve<GameScreenWindowController>();
    windows = &ui->Resolve<UI::Windows::WindowsController>();
    hub = &game->Resolve<Game::Controllers::SignalsController>();
  }
  // The runner goes first, by hand, so that whatever it logs while shutting down is still kept off
  // stderr. The raw pointers below are dead from here on.
  ~UiRun() override {
    runner.reset();
    engine::Log::SetEchoToStderr(true);
  }
  void SetUp() override { ASSERT_NE(ui, nullptr) << "the UI scene did not load"; }
  void Frames(int n) { test_support::Frames(*runner, n); }
  // Rounds to the nearest frame, because a float quotient can fall just under a whole number and
  // would be cut: 0.25 s is 15 frames, 0.35 s is 21.
  void Seconds(float s) { Frames(static_cast<int>(s / DT + 0.5f)); }
  std::string StepState(int i) {
    return view->stepImagesAnimator[static_cast<std::size_t>(i)]->GetCurrentAnimatorStateInfo(0).name;
  }
  float Fill() { return view->barProgressImage->fillAmount(); }
  // Reaches the game screen without the play button, so no level is started and the tests can send
  // the creation signals themselves. The main screen is hidden first, which leaves the game screen
  // alone on the stack.
  void OpenGameScreen() {
    windows->HideWindow();
    windows->ShowWindow<GameScreenWindowController>();
  }

  test_support::TempFolder dataFolder{"ui"};
  // Members are destroyed in reverse order, so the folder, the log capture and the backend, all
  // declared before the runner, outlive it. The capture also exists before the game starts and
  // therefore sees start-up errors.
  engine::LogCapture log;
  platform::HeadlessBackend backend;
  std::unique_ptr<program::GameRunner> runner;
  // Borrowed from the runner's contexts, not owned.
  engine::di::Context* ui = nullptr;
  engine::di::Context* game = nullptr;
  GameScreenWindowView* view = nullptr;
  GameScreenWindowController* controller = nullptr;
  UI::Windows::WindowsController* windows = nullptr;
  Game::Controllers::SignalsController* hub = nullptr;
};

TEST_F(UiRun, SceneStartOpensTheMainScreenOnly) {
  auto& main = ui->Resolve<UI::MainScreen::MainScreenWindowController>();
  EXPECT_EQ(windows->openedWindows(), (std::vector<UI::Windows::BaseWindowController*>{&main}));
  EXPECT_TRUE(main.baseWindowView.gameObject().activeSelf());
  EXPECT_FALSE(view->gameObject().activeSelf());
  // The streamed message is evaluated only when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

TEST_F(UiRun, SettingsButtonOnlyWritesALogLine) {
  auto& mainView = ui->Resolve<UI::MainScreen::MainScreenWindowView>();
  mainView.settingsButton->onClick.Invoke();
  bool written = false;
  for (const auto& line : log.Lines()) written = written || line.text == "Show Settings Window";
  EXPECT_TRUE(written);
  EXPECT_EQ(windows->openedWindows().size(), 1u);
}

TEST_F(UiRun, PlaySwitchesToTheGameScreenAndBringsTheFirstCustomer) {
  auto& mainView = ui->Resolve<UI::MainScreen::MainScreenWindowView>();
  bool customerCalled = false;
  // Subscribed before the click, so the signal is not missed even if it comes during the click
  // itself.
  hub->onCharacterComing.Add([&] { customerCalled = true; });
  mainView.playButton->onClick.Invoke();
  // The interstitial, when one is served, keeps the main screen up until it closes.
  for (int i = 0; i < 1200 && !customerCalled; ++i) {
    // Checked before each frame, not after: the frame that calls the customer is also allowed to
    // close the main screen. The loop gives up after 1200 frames, 20 s of game time.
    EXPECT_TRUE(mainView.gameObject().activeSelf()) << "frame " << i;
    runner->Frame();
  }
  ASSERT_TRUE(customerCalled) << "StartLevel ran";
  EXPECT_EQ(windows->openedWindows(), (std::vector<UI::Windows::BaseWindowController*>{controller}))
      << "the main screen was closed, the game screen is the only window";
  EXPECT_FALSE(mainView.gameObject().activeSelf());
  EXPECT_TRUE(view->gameObject().activeSelf());
}

TEST_F(UiRun, LevelCaptionCountsFromOne) {
  // The last int level's caption is one above it, not a wrapped negative number.
  const std::pair<int, const char*> cases[] = {
      {0, "HAT 1"}, {4, "HAT 5"}, {99, "HAT 100"}, {2147483647, "HAT 2147483648"}, {-1, "HAT 0"}};
  for (const auto& [level, caption] : cases) {
    // The game screen is not open here: the caption has to follow the signal even while its window
    // is inactive. Level -1 gives "HAT 0", so the number is not clamped.
    hub->InvokeSignal(SignalType::LevelDataLoaded, level);
    EXPECT_EQ(view->levelText->text(), caption);
  }
}

TEST_F(UiRun, ProgressBarTweensToTheLastValueAndEmptiesLateAfterAStepSwitch) {
  hub->InvokeSignal(SignalType::StepProgressBarUpdate, 0.3f);
  Frames(3);
  hub->InvokeSignal(SignalType::StepProgressBarUpdate, 0.6f);  // restarts from the current fill
  // Three frames are 0.05 s, too short for the tween to end, so the fill must lie strictly between
  // empty and 0.6.
  Frames(3);
  EXPECT_GT(Fill(), 0.0f);
  EXPECT_LT(Fill(), 0.6f);
  Seconds(0.3f);
  EXPECT_FLOAT_EQ(Fill(), 0.6f);

  hub->InvokeSignal(SignalType::StepSwitchFinished);
  Seconds(0.25f);
  EXPECT_FLOAT_EQ(Fill(), 0.6f) << "a step switch empties the bar only after 0.35 s";
  // 15 frames and then 12 more make 0.45 s since the switch, past the 0.35 s delay.
  Seconds(0.2f);
  EXPECT_FLOAT_EQ(Fill(), 0.0f);

  hub->InvokeSignal(SignalType::StepProgressBarUpdate, 0.4f);
  Seconds(0.3f);
  hub->InvokeSignal(SignalType::StepSwitchFinished);
  // After 0.2 s the reset still has 0.15 s to wait. The new value arrives in that gap, and the 0.5
  // s that follow run well past the moment the reset would have emptied the bar.
  Seconds(0.2f);
  hub->InvokeSignal(SignalType::StepProgressBarUpdate, 0.1f);  // cancels the pending reset
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(Fill(), 0.1f);
}

TEST_F(UiRun, StepImagesFollowACreationAndResetAtItsEnd) {
  OpenGameScreen();
  hub->InvokeSignal(SignalType::CreationStarted);
  Frames(2);
  EXPECT_EQ(StepState(0), "Current");
  EXPECT_EQ(StepState(1), "Waiting");
  EXPECT_EQ(view->gameScreenAnimator->GetCurrentAnimatorStateInfo(0).name, "Hidden");
  // With the two frames above this is about 0.63 s after the start; the back camera must have been
  // raised by then, while the controls are checked a second later.
  Seconds(0.6f);
  EXPECT_FLOAT_EQ(view->backCamera->depth, 4.0f);
  Seconds(1.0f);
  EXPECT_NE(view->gameScreenAnimator->GetCurrentAnimatorStateInfo(0).name, "Hidden")
      << "controls after 1.5 s";

  hub->InvokeSignal(SignalType::StepSwitchFinished);  // preparing is done: no image for it
  Frames(2);
  EXPECT_TRUE(controller->isPreparingFinished());
  EXPECT_EQ(StepState(0), "Current");
  EXPECT_EQ(view->currentStep, 0);
  // Each switch marks the current image done and the next one current. The sixth image has no
  // successor, hence the check on step < 5, and currentStep ends at 6, one past the last image.
  for (int step = 0; step < 6; ++step) {
    hub->InvokeSignal(SignalType::StepSwitchFinished);
    Frames(2);
    EXPECT_EQ(StepState(step), "Done") << step;
    if (step < 5) {
      EXPECT_EQ(StepState(step + 1), "Current") << step;
    }
    EXPECT_EQ(view->currentStep, step + 1);
    // The flash is timed on the first step alone: it is near full white about 0.38 s after the
    // switch and gone half a second later.
    if (step == 0) {
      Seconds(0.35f);
      EXPECT_GT(view->barWhite->alpha(), 0.9f) << "the bar flashes white for a finished step";
      Seconds(0.5f);
      EXPECT_FLOAT_EQ(view->barWhite->alpha(), 0.0f);
    }
  }

  hub->InvokeSignal(SignalType::CreationFinished);
  Frames(2);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(StepState(i), "Waiting") << i;
  EXPECT_FALSE(controller->isPreparingFinished());
  EXPECT_EQ(view->gameScreenAnimator->GetCurrentAnimatorStateInfo(0).name, "Hiding");
  // The camera keeps its raised depth while the controls are hiding and drops back to 1 only
  // later, within about 1.1 s.
  EXPECT_FLOAT_EQ(view->backCamera->depth, 4.0f);
  Seconds(1.1f);
  EXPECT_FLOAT_EQ(view->backCamera->depth, 1.0f);
  EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

TEST_F(UiRun, AStepSwitchBeyondTheStepImagesIsTheHubsErrorLine) {
  OpenGameScreen();
  hub->InvokeSignal(SignalType::CreationStarted);
  // One switch ends the preparing, six finish the images and the eighth asks for index 6 of 6. The
  // exception does not leave InvokeSignal; it becomes one error line.
  for (int i = 0; i < 8; ++i) hub->InvokeSignal(SignalType::StepSwitchFinished);
  auto errors = log.Errors();
  ASSERT_EQ(errors.size(), 1u);
  // rfind with position 0 tests for a prefix, so the result must be 0.
  EXPECT_EQ(errors[0].rfind("onStepSwitchFinished signal error. Exception: ", 0), 0u) << errors[0];
  EXPECT_NE(errors[0].find("step image 6 of 6"), std::string::npos) << errors[0];
}

// The window is never opened, so the view is inactive for both signals. The camera depth must stay
// at 1 and the first step image must be back at waiting.
TEST_F(UiRun, CreationFinishingWhileTheGameScreenIsHiddenStartsNoRoutine) {
  hub->InvokeSignal(SignalType::CreationStarted);
  hub->InvokeSignal(SignalType::CreationFinished);
  Frames(2);
  EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
  EXPECT_FLOAT_EQ(view->backCamera->depth, 1.0f);
  EXPECT_EQ(StepState(0), "Waiting");
}

TEST_F(UiRun, TheOrderedHatsPictureIsShownWhenTheCustomerArrives) {
  OpenGameScreen();
  // Cleared first, so a matching sprite later can only have been set during this run. The null
  // check on the expected sprite keeps two nulls from passing as equal.
  view->hatImage->SetSprite(nullptr);
  bool started = false;
  hub->onStartCreation.Add([&] { started = true; });
  game->Resolve<Game::Controllers::LevelController>().StartLevel();
  for (int i = 0; i < 3000 && !started; ++i) runner->Frame();
  ASSERT_TRUE(started);
  auto expected = game->Resolve<Game::Controllers::HatCreationController>().GetHatScrollSprite();
  ASSERT_NE(expected, nullptr);
  EXPECT_EQ(view->hatImage->sprite(), expected);
  EXPECT_EQ(view->levelText->text(), "HAT 1");
}

TEST_F(UiRun, TheGameScreenComesBackAsSoonAsTheVictoryWindowClosesMidCreation) {
  // Before the game has been opened, a stack left empty stays empty.
  windows->HideWindow();
  Frames(3);
  EXPECT_EQ(windows->CurrentWindow(), nullptr);
  EXPECT_FALSE(view->gameObject().activeSelf());

  windows->ShowWindow<UI::MainScreen::MainScreenWindowController>();
  bool started = false;
  hub->onStartCreation.Add([&] { started = true; });
  ui->Resolve<UI::MainScreen::MainScreenWindowView>().playButton->onClick.Invoke();
  for (int i = 0; i < 3000 && !started; ++i) runner->Frame();
  ASSERT_TRUE(started);
  Seconds(2.0f);  // the controls are in
  int stepsSeen = 0;
  // Counting starts once the creation is under way, so a step switch caused by opening or closing
  // the victory window would show up as a non-zero count.
  hub->onStepSwitchFinished.Add([&] { ++stepsSeen; });

  auto& victory = ui->Resolve<UI::Victory::VictoryWindowController>();
  view->victoryButton->onClick.Invoke();
  Frames(2);
  EXPECT_EQ(windows->CurrentWindow(), &victory);
  EXPECT_FALSE(view->gameObject().activeSelf());
  ui->Resolve<UI::Victory::VictoryWindowView>().WindowClick.Invoke();
  Frames(1);
  EXPECT_EQ(windows->openedWindows(), (std::vector<UI::Windows::BaseWindowController*>{controller}))
      << "the game screen is back, alone, the frame after";
  EXPECT_TRUE(view->gameObject().activeSelf());
  EXPECT_EQ(stepsSeen, 0) << "still the same creation";
  EXPECT_NE(view->gameScreenAnimator->GetCurrentAnimatorStateInfo(0).name, "Hidden") << "with its controls";
  // Another half second, to catch a second opening that would come late.
  Frames(30);
  EXPECT_EQ(windows->openedWindows().size(), 1u) << "opened once";
  EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

}  // namespace
