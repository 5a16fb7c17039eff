// The game screen's view: level caption, the ordered hat's picture, the step progress bar
// with its white flash, and one step image per creation step after preparing, each driven
// by its own animator ("Setup", "StepFinished", "Reset"). The controls appear and disappear
// through gameScreenAnimator ("EnableUI", "DisableUI"). Owns no scene objects.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/AuthoredData.h"
#include "engine/core/Event.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/windows/BaseWindowView.h"

namespace engine {
class Routine;
}

namespace UI::GameScreen {

class GameScreenWindowView : public Windows::BaseWindowView {
 public:
  GameScreenWindowView();

  void SetupHatScrollSprite(std::shared_ptr<const engine::Sprite> sprite);
  // A creation starts: the first step image is set up, the controls appear after 1.5 s and the
  // back camera comes forward after 0.5 s.
  void EnableUI();
  // The creation is over: the controls hide at once, the back camera goes back after 1 s.
  void DisableUI();
  // "HAT <level + 1>": the level index counts from 0, the caption from 1.
  void UpdateLevelText(int level);
  // Tweens the bar's fill to `progress` over 0.2 s; 0 empties it only after 0.35 s, so that
  // progress arriving meanwhile cancels the reset.
  void UpdateProgressBar(float progress);
  // Flashes the bar's white overlay and punches its scale.
  void PunchBarScale();
  // Finishes step image currentStep and sets up the next one, if any. An index outside
  // stepImagesAnimator throws std::out_of_range.
  void EnableStepImage();
  void ResetStepImages();
  void IncreaseStepIndex() { ++currentStep; }

  void Awake() override;
  void OnDestroy() override;

  static void Describe(engine::FieldList<GameScreenWindowView>& f) {
    f.Add("victoryButton", &GameScreenWindowView::victoryButton)
        .Add("looseButton", &GameScreenWindowView::looseButton)
        .Add("barProgressImage", &GameScreenWindowView::barProgressImage)
        .Add("stepImagesAnimator", &GameScreenWindowView::stepImagesAnimator)
        .Add("hatImage", &GameScreenWindowView::hatImage)
        .Add("gameScreenAnimator", &GameScreenWindowView::gameScreenAnimator)
        .Add("barWhite", &GameScreenWindowView::barWhite)
        .Add("backCamera", &GameScreenWindowView::backCamera)
        .Add("levelText", &GameScreenWindowView::levelText);
  }

  engine::ui::Button* victoryButton = nullptr;  // optional
  engine::ui::Button* looseButton = nullptr;    // optional
  engine::ui::Image* barProgressImage = nullptr;
  std::vector<engine::anim::Animator*> stepImagesAnimator;  // in step order
  engine::ui::Image* hatImage = nullptr;
  engine::anim::Animator* gameScreenAnimator = nullptr;
  engine::ui::Image* barWhite = nullptr;
  engine::Camera* backCamera = nullptr;
  engine::ui::Text* levelText = nullptr;

  engine::Event<> VictoryButtonClick;
  engine::Event<> LooseButtonClick;
  int currentStep = 0;  // the step image in progress
  engine::tween::TweenHandle tweener;  // the running progress tween, inactive when none

  static constexpr float ENABLE_UI_DELAY = 1.5f;      // seconds
  static constexpr float ENABLE_BACK_UI_DELAY = 0.5f;  // seconds
  static constexpr float DISABLE_BACK_UI_DELAY = 1.0f;  // seconds
  static constexpr float BACK_CAMERA_SHOWN_DEPTH = 4.0f;
  static constexpr float BACK_CAMERA_HIDDEN_DEPTH = 1.0f;
  static constexpr float PROGRESS_DURATION = 0.2f;  // seconds
  static constexpr float RESET_DELAY = 0.35f;       // seconds

 private:
  void RaiseVictoryButtonClick() { VictoryButtonClick.Invoke(); }
  void RaiseLooseButtonClick() { LooseButtonClick.Invoke(); }
  engine::anim::Animator& StepImage(int index) const;
  void SetBackCameraDepth(float depth);
  engine::Routine EnableUIDelay();
  engine::Routine EnableBackUI();
  engine::Routine DisableBackUI();

  std::weak_ptr<const void> victoryAlive_;  // the buttons listened to, for OnDestroy
  std::weak_ptr<const void> looseAlive_;
};

}  // namespace UI::GameScreen
