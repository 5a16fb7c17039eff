// The bot's buttons part: the game screen's victory and loose buttons and the windows behind
// them, played with taps as a person plays them.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/di/Context.h"
#include "engine/ui/Button.h"
#include "program/AutoplayBot.h"
#include "ui/gamescreen/GameScreenWindowView.h"
#include "ui/noads/NoAdsWindowView.h"
#include "ui/restart/RestartWindowView.h"
#include "ui/victory/VictoryWindowView.h"

namespace program {

namespace {
constexpr int kWindowSettleFrames = 40;    // a window's appearance, before the bot answers it
constexpr double kWindowWaitSeconds = 10;  // a pressed button's window must come within this
constexpr double kAnswerWaitSeconds = 60;  // longer than any rewarded video with its close
// The creation steps at which a round is played, once each per creation (cutting, forming).
constexpr int kRoundSteps[] = {2, 4};

bool IsShown(const engine::Component* view) {
  return view != nullptr && view->gameObject().activeInHierarchy();
}

bool CanPress(const engine::ui::Button* button) {
  return button != nullptr && button->gameObject().activeInHierarchy() && button->interactable();
}

const char* RoundName(int round) {
  static const char* const names[] = {
      "victory window: pressed Claim for the rewarded video", "restart window: pressed Continue",
      "victory window: tapped beside Claim", "restart window: pressed Restart"};
  return names[round];
}
}  // namespace

// Looks up the four windows the rounds need and logs one error if any is missing. PlayButtons
// makes the same null test and returns false, so with a missing window no round starts.
void AutoplayBot::AttachButtons(engine::di::Context* ui) {
  if (!playsButtons_) return;
  if (ui != nullptr) {
    gameScreen_ = ui->TryResolve<UI::GameScreen::GameScreenWindowView>();
    victoryWindow_ = ui->TryResolve<UI::Victory::VictoryWindowView>();
    restartWindow_ = ui->TryResolve<UI::Restart::RestartWindowView>();
    noAdsWindow_ = ui->TryResolve<UI::NoAds::NoAdsWindowView>();
  }
  if (gameScreen_ == nullptr || victoryWindow_ == nullptr || restartWindow_ == nullptr ||
      noAdsWindow_ == nullptr)
    engine::Log::Error(
        "autoplay: the game screen's buttons cannot be played: a window of the UI scene is missing");
}

// One tap takes two calls: the first puts the finger down and returns false, the second lifts it
// and returns true. Callers must repeat the call until it returns true, and move to the next stage
// only then. The second call doesn't look at the target, since the finger is already down.
bool AutoplayBot::Tap(engine::Transform& target) {
  if (!isTapping_) {
    auto* rect = dynamic_cast<engine::RectTransform*>(&target);
    if (rect == nullptr) return false;
    const engine::Rect area = rect->worldRect();
    // The middle of the rectangle: min (100, 40) with size (200, 80) gives (200, 80).
    Hold(area.min + area.size * 0.5f);
    isTapping_ = true;
    return false;
  }
  Lift();  // the release: the click
  isTapping_ = false;
  return true;
}

// Chooses the next round and marks it as begun. Each playing step has its own rising number, two
// per creation: step 2 of the first creation is 0, its step 4 is 1, and step 2 of the second
// creation is 2.
bool AutoplayBot::StartButtonRound() {
  if (phase_ != Phase::Creating) return false;
  int due = -1;
  for (int i = 0; i < 2; ++i)
    if (step_ == kRoundSteps[i]) due = creationsFinished_ * 2 + i;
  // A step lasts many frames, so a number already used is refused. After round 1, step 4 of the
  // same creation gives 1 again and nothing starts until the next creation gives 2.
  if (due < 0 || due <= buttonRoundCreation_) return false;
  const auto round = static_cast<ButtonRound>(nextButtonRound_);
  const bool isVictory = round == ButtonRound::VictoryWithVideo || round == ButtonRound::VictoryWithTap;
  // Returns before anything is recorded, so a button that can't be pressed yet is tried again on
  // the next call.
  if (!IsShown(gameScreen_) || !CanPress(isVictory ? gameScreen_->victoryButton : gameScreen_->looseButton))
    return false;
  buttonRoundCreation_ = due;
  buttonRound_ = round;
  nextButtonRound_ = (nextButtonRound_ + 1) % static_cast<int>(ButtonRound::Count);
  buttonStage_ = 0;
  return true;
}

// Runs one round through stages 0 to 3, a small step per call. True means that this call was used
// by a round; false means that none is running or that one has just been played.
// ButtonRound::Count in buttonRound_ stands for no round.
bool AutoplayBot::PlayButtons(engine::Engine& engine) {
  if (gameScreen_ == nullptr || victoryWindow_ == nullptr || restartWindow_ == nullptr ||
      noAdsWindow_ == nullptr)
    return false;
  const double now = engine.time().unscaledTime();
  if (buttonRound_ == ButtonRound::Count) {
    if (!StartButtonRound()) return false;
    buttonStageSince_ = now;
  }
  const bool isVictory =
      buttonRound_ == ButtonRound::VictoryWithVideo || buttonRound_ == ButtonRound::VictoryWithTap;
  engine::Component* window = isVictory ? static_cast<engine::Component*>(victoryWindow_) : restartWindow_;
  // Restarts both the clock and the frame countdown, so a stage's limits count from its own start.
  auto next = [&](int stage) {
    buttonStage_ = stage;
    buttonStageSince_ = now;
    buttonWaitFrames_ = kWindowSettleFrames;
  };
  // Drops the round for good: its step number is already used, so it isn't retried. The name is
  // read before buttonRound_ becomes Count, which isn't a round to name.
  auto giveUp = [&](const std::string& why) {
    engine::Log::Error(std::string("autoplay: ") + RoundName(static_cast<int>(buttonRound_)) +
                       " not played: " + why);
    buttonRound_ = ButtonRound::Count;
    Lift();
    return true;
  };
  switch (buttonStage_) {
    case 0: {  // the finger leaves the hat, then taps the game screen's button
      // Only a finger left from other play is lifted here. Without the isTapping_ test, the tap's
      // own press would be released before Tap could finish it.
      if (isDown_ && !isTapping_) {
        Lift();
        return true;
      }
      engine::ui::Button* button = isVictory ? gameScreen_->victoryButton : gameScreen_->looseButton;
      if (!CanPress(button)) return giveUp("its button went away");
      if (Tap(button->transform())) next(1);
      return true;
    }
    case 1:  // the window comes and finishes appearing
      if (!IsShown(window)) {
        if (now - buttonStageSince_ > kWindowWaitSeconds) return giveUp("its window did not open");
        return true;
      }
      // Counts only calls in which the window is shown, so slow opening doesn't use up the
      // settling time.
      if (--buttonWaitFrames_ <= 0) next(2);
      return true;
    case 2: {  // answer it
      engine::Transform* target = nullptr;
      if (buttonRound_ == ButtonRound::VictoryWithVideo && victoryWindow_->claimButton != nullptr)
        target = &victoryWindow_->claimButton->transform();
      if (buttonRound_ == ButtonRound::VictoryWithTap && victoryWindow_->rewardLabel != nullptr)
        target = &victoryWindow_->rewardLabel->transform();  // on the window, beside the button
      if (buttonRound_ == ButtonRound::LooseContinue && restartWindow_->continueButton != nullptr)
        target = &restartWindow_->continueButton->transform();
      if (buttonRound_ == ButtonRound::LooseRestart && restartWindow_->restartButton != nullptr)
        target = &restartWindow_->restartButton->transform();
      if (target == nullptr) return giveUp("the window has nothing to tap");
      if (Tap(*target)) next(3);
      return true;
    }
    case 3:  // the window goes (after the rewarded video, if one plays)
      // Tested before the window itself: with the notice up and the restart window hidden, the
      // code below would count the round as played.
      if (IsShown(noAdsWindow_)) {
        // No video to continue with: close the notice; the restart window comes back.
        if (--buttonWaitFrames_ <= 0 && Tap(noAdsWindow_->transform())) {
          engine::Log::Info("autoplay: no-ads window: closed");
          // The answer changes from Continue to Restart and the round goes back to waiting for the
          // window. nextButtonRound_ stays as it was, so the cycle isn't disturbed.
          buttonRound_ = ButtonRound::LooseRestart;
          next(1);
        }
        return true;
      }
      if (IsShown(window)) {
        if (now - buttonStageSince_ > kAnswerWaitSeconds) return giveUp("its window stayed open");
        return true;
      }
      engine::Log::Info(std::string("autoplay: ") + RoundName(static_cast<int>(buttonRound_)));
      ++buttonRoundsPlayed_;
      buttonRound_ = ButtonRound::Count;
      return false;
    default:
      return giveUp("the bot lost its place");
  }
}

}  // namespace program
