/*
 * Plays rounds of the rate prompt, checking the popup and the model after each tap. Think releases
 * a pressed finger, lets the pause pass, quits if the rounds are done or one has failed, and
 * otherwise resolves the scene's objects and hands them to Step. Step performs one stage per call
 * and leaves through Finish, which counts the round, or Fail, which ends the run. Since the pause
 * follows each release, a stage sees the result of the tap before it.
 */
#include "program/examples/RateExampleBot.h"

#include <string>

#include "engine/contexts/Contexts.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/di/Context.h"
#include "modules/rate/RateUsPopupView.h"
#include "modules/rate/example/ExampleRateUs.h"

namespace program {

namespace {

using VarnelCommon::RateUs::RateUsPopupView;
using VarnelCommon::RateUs::Example::ExampleRateUsModel;
using VarnelCommon::RateUs::Example::ExampleRateUsView;

constexpr const char* RATE_SCENE = "RateExample";
constexpr int SETTLE_FRAMES = 12;         // between taps, as a person's pause
constexpr int NOTHING_OPENS_FRAMES = 60;  // how long a rated game is watched after asking

class RateExampleBot : public ExampleBot {
 public:
  explicit RateExampleBot(int rounds) : rounds_(rounds) {}

  // The release and the pause come before the quit check, so the last press is lifted before the
  // run ends.
  void Think(engine::Engine& engine, engine::contexts::Contexts& contexts,
             std::vector<engine::PlatformEvent>& events) override {
    if (isFingerDown_) {  // a tap is a press and, the next frame, a release
      Emit(events, engine::PlatformEvent::Kind::PointerUp, finger_);
      isFingerDown_ = false;
      // A press on frame 0 is released on frame 1, frames 2 to 13 are the pause, and the next
      // stage runs on frame 14.
      wait_ = SETTLE_FRAMES;
      return;
    }
    if (wait_ > 0) {
      --wait_;
      return;
    }
    if (isFailed_ || played_ >= rounds_) {
      engine.RequestQuit();
      return;
    }
    engine::Scene* scene = engine.scenes().GetSceneByName(RATE_SCENE);
    engine::di::Context* context = scene != nullptr ? contexts.ForScene(*scene) : nullptr;
    if (context == nullptr || !context->IsStarted()) return;  // still loading
    auto* view = context->TryResolve<ExampleRateUsView>();
    auto* popup = context->TryResolve<RateUsPopupView>();
    auto* model = context->TryResolve<ExampleRateUsModel>();
    if (view == nullptr || popup == nullptr || model == nullptr) {
      // The objects are looked up again every frame, so the flag keeps the log to one line.
      if (!hasComplained_)
        engine::Log::Error("autoplay: the rate example's scene has no example view or popup");
      hasComplained_ = true;
      return;
    }
    Step(*view, *popup, *model, events);
  }

  int roundsPlayed() const override { return played_; }

 private:
  // An unrated game with a popup goes through the stages in this order. One already rated skips
  // LevelUp and can finish in Watch, as can one rated without a popup.
  enum class Stage { Start, LevelUp, Ask, Watch, GiveThree, AskAgain, GiveFour, Done };

  void Step(ExampleRateUsView& view, RateUsPopupView& popup, ExampleRateUsModel& model,
            std::vector<engine::PlatformEvent>& events) {
    switch (stage_) {
      case Stage::Start:
        // Kept from the start of the round because the round itself may change WasRated, and Watch
        // has to tell an old rating from a new one. After a first round that rated the game, the
        // second goes from Start straight to Ask.
        isRatedAtStart_ = model.WasRated();
        stage_ = isRatedAtStart_ ? Stage::Ask : Stage::LevelUp;
        return;
      case Stage::LevelUp:
        // Taps once per pass and reads the level again after the pause, so it stops as soon as the
        // level equals the threshold.
        if (model.Level() < model.Threshold()) {
          Tap(events, view.addLevelButton);
          return;
        }
        stage_ = Stage::Ask;
        return;
      case Stage::Ask:
        Tap(events, view.showRateButton);
        stage_ = Stage::Watch;
        watched_ = 0;
        return;
      case Stage::Watch:
        // The popup is looked for before the rating, so an open popup leads to the star stages
        // whichever way the round began.
        if (popup.isShown()) {
          stage_ = Stage::GiveThree;
          return;
        }
        if (!isRatedAtStart_ && model.WasRated()) {  // the iOS flavour: rated without a popup
          Finish("rated at once by the system's prompt");
          return;
        }
        // Counts passes after the tap's pause. Silence for this long is the expected result for a
        // game already rated and a failure for any other.
        if (++watched_ >= NOTHING_OPENS_FRAMES) {
          if (isRatedAtStart_)
            Finish("already rated: asking again opened nothing");
          else
            Fail("asking for a rating at the threshold opened nothing");
        }
        return;
      case Stage::GiveThree:
        // Stars are indexed from zero, so index 2 is the third. The stage repeats until the popup
        // itself reports 3, and only then is the rate button pressed.
        if (popup.currentRate() != 3) {
          Tap(events, Star(popup, 2));
          return;
        }
        Tap(events, popup.rateButton);
        stage_ = Stage::AskAgain;
        return;
      case Stage::AskAgain:
        // By now the popup has had the release and the pause in which to close. Three stars must
        // leave the game unrated, or asking again would prove nothing.
        if (popup.isShown() || model.WasRated()) {
          Fail("three stars did not just close the popup");
          return;
        }
        Tap(events, view.showRateButton);
        stage_ = Stage::GiveFour;
        return;
      case Stage::GiveFour:
        if (!popup.isShown()) return;  // it opens with the tap's release
        // Checks for 4 rather than assuming a fresh popup, so a rate left from the first visit is
        // replaced before sending.
        if (popup.currentRate() != 4) {
          Tap(events, Star(popup, 3));
          return;
        }
        Tap(events, popup.rateButton);
        stage_ = Stage::Done;
        return;
      case Stage::Done:
        // Both effects are required: the popup closed and the rating recorded.
        if (popup.isShown() || !model.WasRated()) {
          Fail("four stars did not rate the game and close the popup");
          return;
        }
        Finish("rated with four stars");
        return;
    }
  }

  // An index past the end gives null, which Tap turns into a failure with a message.
  static engine::ui::Button* Star(RateUsPopupView& popup, std::size_t index) {
    return index < popup.starsButton.size() ? popup.starsButton[index] : nullptr;
  }

  void Tap(std::vector<engine::PlatformEvent>& events, engine::ui::Button* button) {
    auto* rect = button != nullptr ? dynamic_cast<engine::RectTransform*>(&button->transform()) : nullptr;
    if (rect == nullptr) {
      Fail("a button to tap is missing");
      return;
    }
    const engine::Rect area = rect->worldRect();
    // Stored so that the release lands where the press did, even if the button moves in between.
    finger_ = area.min + area.size * 0.5f;
    Emit(events, engine::PlatformEvent::Kind::PointerDown, finger_);
    isFingerDown_ = true;
  }

  static void Emit(std::vector<engine::PlatformEvent>& events, engine::PlatformEvent::Kind kind,
                   glm::vec2 at) {
    engine::PlatformEvent e;
    e.kind = kind;
    e.pointerId = 0;
    e.position = at;
    events.push_back(e);
  }

  // Resets only the stage; Start and Ask set isRatedAtStart_ and watched_ again for the next
  // round.
  void Finish(const std::string& how) {
    ++played_;
    engine::Log::Info("autoplay: rate example round " + std::to_string(played_) + " played: " + how);
    stage_ = Stage::Start;
  }

  void Fail(const std::string& what) {
    // The run ends short of its rounds, which the runner reports; this line says why.
    engine::Log::Error("autoplay: rate example: " + what);
    // The stage may still advance after this, but the next pass that reaches the quit check ends
    // the run without another Step.
    isFailed_ = true;
  }

  int rounds_;
  int played_ = 0;
  Stage stage_ = Stage::Start;
  bool isRatedAtStart_ = false;
  int watched_ = 0;
  // Begins with a full pause, so the first look at the scene is delayed as well.
  int wait_ = SETTLE_FRAMES;
  bool isFingerDown_ = false;
  bool hasComplained_ = false;
  bool isFailed_ = false;
  glm::vec2 finger_{0.0f};
};

}  // namespace

std::unique_ptr<ExampleBot> MakeRateExampleBot(int rounds) {
  return std::make_unique<RateExampleBot>(rounds);
}

Example RateExample() {
  Example example;
  example.name = "rate";
  example.scene = RATE_SCENE;
  example.description =
      "the rate prompt: raise the level to the threshold and rate with the stars (Android) or at once (iOS)";
  example.registerTypes = &VarnelCommon::RateUs::Example::RegisterRateExampleTypes;
  example.makeBot = &MakeRateExampleBot;
  return example;
}

}  // namespace program
