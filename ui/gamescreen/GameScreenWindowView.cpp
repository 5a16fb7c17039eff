/*
 * Turns calls from outside into animator triggers, bar and overlay tweens, and depth changes of
 * the back camera. The step images share currentStep: EnableUI sets it to 0, EnableStepImage
 * finishes the image at that index, and IncreaseStepIndex has to follow before the next step is
 * finished. Delayed changes run as routines, which need an active window, or as tweens linked to
 * the lifetime of what they touch.
 */
#include "ui/gamescreen/GameScreenWindowView.h"

#include <stdexcept>

#include "engine/async/Routine.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"

namespace UI::GameScreen {

namespace {
constexpr glm::vec3 BAR_PUNCH{0.1f, 0.1f, 0.1f};
constexpr float BAR_PUNCH_DURATION = 0.8f;  // seconds
constexpr float FLASH_DURATION = 0.3f;      // seconds, in and out each
constexpr float FLASH_HOLD = 0.1f;          // seconds at full white
}  // namespace

GameScreenWindowView::GameScreenWindowView() {
  VictoryButtonClick.Add([] {});
  LooseButtonClick.Add([] {});
}

void GameScreenWindowView::Awake() {
  if (victoryButton != nullptr) {
    victoryButton->onClick.Add(this, &GameScreenWindowView::RaiseVictoryButtonClick);
    // The token tells OnDestroy whether the button still exists; the raw pointer alone cannot.
    victoryAlive_ = victoryButton->LifetimeToken();
  }
  if (looseButton != nullptr) {
    looseButton->onClick.Add(this, &GameScreenWindowView::RaiseLooseButtonClick);
    looseAlive_ = looseButton->LifetimeToken();
  }
}

// A token that was never set counts as expired, so a button that was null in Awake is skipped here
// too.
void GameScreenWindowView::OnDestroy() {
  // At scene teardown the buttons may already be gone.
  if (!victoryAlive_.expired())
    victoryButton->onClick.Remove(this, &GameScreenWindowView::RaiseVictoryButtonClick);
  if (!looseAlive_.expired()) looseButton->onClick.Remove(this, &GameScreenWindowView::RaiseLooseButtonClick);
}

void GameScreenWindowView::SetupHatScrollSprite(std::shared_ptr<const engine::Sprite> sprite) {
  if (hatImage != nullptr) hatImage->SetSprite(std::move(sprite));
}

engine::anim::Animator& GameScreenWindowView::StepImage(int index) const {
  // With three images the indices 0 to 2 pass and 3 throws. With none, even index 0 throws, so
  // EnableUI needs at least one image.
  if (index < 0 || index >= static_cast<int>(stepImagesAnimator.size()))
    throw std::out_of_range("GameScreenWindowView: step image " + std::to_string(index) + " of " +
                            std::to_string(stepImagesAnimator.size()));
  engine::anim::Animator* animator = stepImagesAnimator[static_cast<std::size_t>(index)];
  if (animator == nullptr)
    throw std::runtime_error("GameScreenWindowView: step image " + std::to_string(index) +
                             " has no animator");
  return *animator;
}

void GameScreenWindowView::EnableUI() {
  // The index goes back to 0 here and not in ResetStepImages, so each creation has to pass through
  // EnableUI.
  currentStep = 0;
  StepImage(0).SetTrigger("Setup");
  // Routines only run on a shown window; a creation that starts while the game screen is
  // hidden keeps its controls hidden.
  if (!gameObject().activeInHierarchy()) return;
  // The two waits run side by side: the camera comes forward at 0.5 s, the controls follow at 1.5
  // s.
  StartRoutine(EnableUIDelay());
  StartRoutine(EnableBackUI());
}

void GameScreenWindowView::DisableUI() {
  if (gameScreenAnimator != nullptr) gameScreenAnimator->SetTrigger("DisableUI");
  if (gameObject().activeInHierarchy())
    StartRoutine(DisableBackUI());
  else
    SetBackCameraDepth(BACK_CAMERA_HIDDEN_DEPTH);  // nothing is shown to wait for
}

engine::Routine GameScreenWindowView::EnableUIDelay() {
  co_await engine::Seconds{ENABLE_UI_DELAY};
  if (gameScreenAnimator != nullptr) gameScreenAnimator->SetTrigger("EnableUI");
}

engine::Routine GameScreenWindowView::EnableBackUI() {
  co_await engine::Seconds{ENABLE_BACK_UI_DELAY};
  SetBackCameraDepth(BACK_CAMERA_SHOWN_DEPTH);
}

engine::Routine GameScreenWindowView::DisableBackUI() {
  co_await engine::Seconds{DISABLE_BACK_UI_DELAY};
  SetBackCameraDepth(BACK_CAMERA_HIDDEN_DEPTH);
}

void GameScreenWindowView::SetBackCameraDepth(float depth) {
  if (backCamera != nullptr) backCamera->depth = depth;
}

void GameScreenWindowView::UpdateLevelText(int level) {
  // Widened: the last int level still has a caption one above it.
  if (levelText != nullptr) levelText->SetText("HAT " + std::to_string(static_cast<long long>(level) + 1));
}

void GameScreenWindowView::UpdateProgressBar(float progress) {
  // Only one tween may drive the fill. If a reset is called and progress 0.4 arrives 0.1 s later,
  // the reset is still in its 0.35 s delay and is killed here, so the bar moves to 0.4 without
  // emptying first.
  if (tweener.IsActive()) tweener.Kill();
  tweener = engine::tween::TweenHandle{};
  if (barProgressImage == nullptr) {
    engine::Log::Error("GameScreenWindowView: no barProgressImage to show the step's progress");
    return;
  }
  engine::ui::Image* bar = barProgressImage;
  engine::tween::TweenManager* tweens = &engine().tweens();
  // The callbacks hold a raw pointer to the bar, so the tween is linked to the bar's lifetime.
  auto fill = [bar, tweens](float duration, float to) {
    return tweens
        ->To([bar] { return bar->fillAmount(); }, [bar](float v) { bar->SetFillAmount(v); }, to, duration)
        .SetTarget(bar)
        .SetLink(bar->LifetimeToken());
  };
  if (progress != 0.0f) {
    tweener = fill(PROGRESS_DURATION, progress);
    // The completion handler writes to this view, hence the link to the view's own lifetime.
    tweener.SetLink(LifetimeToken()).OnComplete([this] {
      tweener.Kill();
      tweener = engine::tween::TweenHandle{};
    });
  } else {
    // With a duration of zero the bar does not slide back: it keeps its fill for the delay, then
    // drops to empty at once.
    tweener = fill(0.0f, 0.0f);
    tweener.SetDelay(RESET_DELAY);
  }
}

void GameScreenWindowView::PunchBarScale() {
  if (barWhite == nullptr) {
    engine::Log::Error("GameScreenWindowView: no barWhite to flash");
    return;
  }
  engine::ui::Image* white = barWhite;
  engine::tween::TweenManager* tweens = &engine().tweens();
  engine::tween::PunchScale(*tweens, white->transform(), BAR_PUNCH, BAR_PUNCH_DURATION, 1, 1.0f);
  // The completion handler below takes a copy of this lambda, because the fade-out starts after
  // PunchBarScale has returned.
  auto alphaTo = [white, tweens](float to) {
    return tweens
        ->To([white] { return white->alpha(); }, [white](float a) { white->SetAlpha(a); }, to, FLASH_DURATION)
        .SetTarget(white)
        .SetLink(white->LifetimeToken());
  };
  // The flash takes 0.3 s in, 0.1 s hold and 0.3 s out, 0.7 s in all, and so ends just before the
  // 0.8 s punch.
  alphaTo(1.0f).OnComplete([alphaTo] { alphaTo(0.0f).SetDelay(FLASH_HOLD); });
}

void GameScreenWindowView::EnableStepImage() {
  // With three images, step 1 finishes image 1 and sets up image 2; step 2 finishes image 2 and
  // stops there. The index itself is not moved.
  StepImage(currentStep).SetTrigger("StepFinished");
  if (currentStep < static_cast<int>(stepImagesAnimator.size()) - 1)
    StepImage(currentStep + 1).SetTrigger("Setup");
}

void GameScreenWindowView::ResetStepImages() {
  for (std::size_t i = 0; i < stepImagesAnimator.size(); ++i)
    StepImage(static_cast<int>(i)).SetTrigger("Reset");
}

}  // namespace UI::GameScreen
