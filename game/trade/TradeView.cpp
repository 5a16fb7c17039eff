/*
 * Drives the haggling panel: it turns slider and button input into a price event and plays the
 * customer's mood on a row of faces. Setup begins a trade by setting the range, picking one
 * matching set of face sprites and making the faces happy; each refusal then lowers the happy
 * count, which bounds the loops that put faces to sleep, wake them or play the acceptance. A
 * slider move or an offer goes through DisableSleepSmiles, which also restarts the idle timer that
 * Update advances. Showing and hiding are routines that share the shown and hint-line flags. Scene
 * pointers may be null and are tested before use.
 */
#include "game/trade/TradeView.h"

#include <string>

#include "engine/async/Routine.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "game/trade/TradeRules.h"

namespace Game::View {

namespace {

// A missing entry reads as null, so the face, bubble and sleep lists may differ in length; callers
// skip what is null.
engine::ui::Image* ImageAt(const std::vector<engine::ui::Image*>& images, std::size_t index) {
  return index < images.size() ? images[index] : nullptr;
}

// Linked to the image's lifetime, so the getter and setter do not outlive the pointer they hold.
// The handle is returned for the caller to add an ease, an id or a completion.
engine::tween::TweenHandle FadeImage(engine::tween::TweenManager& tweens, engine::ui::Image& image,
                                     float alpha, float duration) {
  engine::ui::Image* target = &image;
  return tweens
      .To([target] { return target->alpha(); }, [target](float a) { target->SetAlpha(a); }, alpha, duration)
      .SetTarget(target)
      .SetLink(image.LifetimeToken());
}

}  // namespace

std::shared_ptr<const engine::Sprite> TradeView::At(const SpriteList& sprites, std::size_t index) {
  return index < sprites.size() ? sprites[index] : nullptr;
}

void TradeView::Awake() {
  if (slider != nullptr) slider->onValueChanged.Add(LifetimeToken(), [this](float) { UpdateCurrentPrice(); });
  // Both handlers end with this view; the controls may be destroyed before or after it.
  if (offerButton != nullptr) offerButton->onClick.Add(LifetimeToken(), [this] { TryTrade(); });
  if (panel != nullptr) panel->SetActive(false);
  for (engine::ui::Image* sleep : sleepImages)
    if (sleep != nullptr) sleep->SetAlpha(0.0f);
  for (engine::ui::Image* reaction : reactionHolders)
    if (reaction != nullptr) reaction->SetAlpha(0.0f);
}

void TradeView::Setup(int minValue, int maxValue) {
  if (slider != nullptr) {
    slider->SetMinValue(static_cast<float>(minValue));
    slider->SetMaxValue(static_cast<float>(maxValue));
    slider->SetValueWithoutNotify(static_cast<float>(minValue));
  }
  if (minPrice != nullptr) minPrice->SetText(std::to_string(minValue));
  if (maxPrice != nullptr) maxPrice->SetText(std::to_string(maxValue));
  if (currentPrice != nullptr) currentPrice->SetText(std::to_string(minValue));
  // Comes before the count is refilled, so it wakes the faces still happy in the previous trade;
  // at the first Setup the count is 0 and only the timer starts.
  DisableSleepSmiles();
  currentHappySmilesCount_ = static_cast<int>(smileHolders.size());
  if (happySmiles.empty()) {
    engine::Log::Error("TradeView: no happy faces to choose from");
  } else {
    // The upper bound is inclusive: three sets give k from 0 to 2. The empty list is handled above
    // because size() - 1 would wrap round to a huge index.
    std::uniform_int_distribution<std::size_t> pick(0, happySmiles.size() - 1);
    std::size_t k = pick(random);
    currentHappySmile = At(happySmiles, k);
    currentHappySmileReaction = At(happySmileReactions, k);
    currentSadSmile = At(sadSmiles, k);
    currentSadSmileReaction = At(sadSmileReactions, k);
  }
  ResetSmiles();
}

void TradeView::MakeSadSmile(int index) {
  // Lowered even when no face matches the index. Faces below the count are the happy ones, so with
  // three faces the refusals have to name index 2, then 1, then 0.
  currentHappySmilesCount_ -= 1;
  if (soundController != nullptr) soundController->Play(Controllers::Sounds::TRADE_REFUSE);
  if (index < 0) return;
  auto i = static_cast<std::size_t>(index);
  engine::ui::Image* face = ImageAt(smileHolders, i);
  if (face == nullptr) return;
  engine::Transform& t = face->transform();
  engine::tween::Linked(engine().tweens().Punch([&t] { return t.localPosition(); },
                                                [&t](glm::vec3 v) { t.SetLocalPosition(v); },
                                                glm::vec3(0.0f, 80.0f, 0.0f), 0.3f, 2, 1.0f),
                        t);
  ReactionSmile(face, ImageAt(reactionHolders, i), currentSadSmile, currentSadSmileReaction);
}

void TradeView::MakeAllActiveSmilesHappy() {
  if (soundController != nullptr) soundController->Play(Controllers::Sounds::TRADE_ACCEPT);
  for (int i = 0; i < currentHappySmilesCount_; ++i) {
    auto index = static_cast<std::size_t>(i);
    ReactionSmile(ImageAt(smileHolders, index), ImageAt(reactionHolders, index), currentHappySmile,
                  currentHappySmileReaction);
  }
}

void TradeView::ReactionSmile(engine::ui::Image* smileHolder, engine::ui::Image* reactionHolder,
                              std::shared_ptr<const engine::Sprite> smileSprite,
                              std::shared_ptr<const engine::Sprite> reactionSprite) {
  if (smileHolder == nullptr) return;
  engine::tween::TweenManager& tweens = engine().tweens();
  if (reactionHolder == nullptr) {
    smileHolder->SetSprite(std::move(smileSprite));
    return;
  }
  reactionHolder->SetAlpha(0.0f);
  reactionHolder->SetSprite(std::move(reactionSprite));
  engine::tween::PunchScale(tweens, reactionHolder->transform(), glm::vec3(0.2f), 0.8f, 1, 1.0f);
  FadeImage(tweens, *smileHolder, 0.0f, 0.3f);
  std::weak_ptr<const void> faceAlive = smileHolder->LifetimeToken();
  // The face is gone after 0.3 s and the bubble full at 0.5 s; only then does the face return with
  // its new sprite, while the bubble fades for another second.
  FadeImage(tweens, *reactionHolder, 1.0f, 0.5f)
      .SetEase(engine::tween::Ease::InOutQuad)
      .OnComplete([this, smileHolder, reactionHolder, faceAlive, smileSprite] {
        // The tween is linked to the bubble alone, so the face may have been destroyed by now.
        if (faceAlive.expired()) return;
        smileHolder->SetAlpha(1.0f);
        smileHolder->SetSprite(smileSprite);
        FadeImage(engine().tweens(), *reactionHolder, 0.0f, 1.0f);
      });
}

void TradeView::ResetSmiles() {
  for (engine::ui::Image* face : smileHolders)
    if (face != nullptr) face->SetSprite(currentHappySmile);
}

void TradeView::EnableTradeUI(float delay) {
  StartRoutine(EnableUIDelayed(delay));
}

void TradeView::DisableTradeUI(float delay) {
  StartRoutine(DisableUIDelayed(delay));
}

engine::Routine TradeView::EnableUIDelayed(float delay) {
  co_await engine::Seconds{delay};
  // Set before the panel is switched on, so a late PanelHidden from the previous leaving no longer
  // hides it.
  isShown_ = true;
  if (panel != nullptr) panel->SetActive(true);
  if (animator != nullptr) animator->SetTrigger("Start");
  co_await engine::Seconds{barLinesDelay};
  if (moveObjectsAnimator != nullptr) moveObjectsAnimator->StartMove();
  isBarLinesMoving_ = true;
}

engine::Routine TradeView::DisableUIDelayed(float delay) {
  if (moveObjectsAnimator != nullptr) moveObjectsAnimator->StopMove();
  co_await engine::Seconds{delay};
  isShown_ = false;
  if (animator != nullptr) animator->SetTrigger("Finish");
  onUIDisabled.Invoke();
  // The faces keep their last look while the panel leaves: with a delay of 1 s, "Finish" fires at
  // 1 s and they turn happy at 5 s.
  co_await engine::Seconds{resetDelay};
  isBarLinesMoving_ = false;
  ResetSmiles();
}

void TradeView::PanelHidden() {
  // A trade that started again in the meantime keeps its panel.
  if (panel != nullptr && !isShown_) panel->SetActive(false);
}

const engine::anim::MethodTable& TradeView::AnimationMethods() const {
  static const engine::anim::MethodTable table =
      engine::anim::MethodTable::Of<TradeView>({{"PanelHidden", &TradeView::PanelHidden}});
  return table;
}

glm::vec3 TradeView::SliderPosition() const {
  return slider != nullptr ? slider->transform().position() : transform().position();
}

void TradeView::UpdateCurrentPrice() {
  if (isBarLinesMoving_ && moveObjectsAnimator != nullptr) moveObjectsAnimator->StopMove();
  DisableSleepSmiles();
  if (slider != nullptr && currentPrice != nullptr)
    currentPrice->SetText(std::to_string(Trade::WholePrice(slider->value())));
}

void TradeView::TryTrade() {
  // Wakes the faces before the event: a handler that calls MakeSadSmile lowers the count, and the
  // waking loop would then miss the refused face.
  DisableSleepSmiles();
  onTryTrade.Invoke(slider != nullptr ? Trade::WholePrice(slider->value()) : 0);
}

void TradeView::Update() {
  // Does nothing until DisableSleepSmiles arms the timer. With a fixed step of 0.02 s the limit
  // takes about 500 frames; the timer is then disarmed, so the faces fall asleep once per idle
  // spell.
  if (!isStartSleeping_ || currentSleepTime_ > sleepTimer) return;
  currentSleepTime_ += engine().time().fixedDeltaTime();
  if (currentSleepTime_ > sleepTimer) {
    isStartSleeping_ = false;
    EnableSleepSmiles();
  }
}

void TradeView::EnableSleepSmiles() {
  engine::tween::TweenManager& tweens = engine().tweens();
  for (int i = 0; i < currentHappySmilesCount_; ++i) {
    auto index = static_cast<std::size_t>(i);
    // A face without a sleep picture stays awake rather than vanishing.
    engine::ui::Image* sleep = ImageAt(sleepImages, index);
    engine::ui::Image* face = ImageAt(smileHolders, index);
    if (sleep == nullptr || face == nullptr) continue;
    FadeImage(tweens, *sleep, 1.0f, 1.0f).SetEase(engine::tween::Ease::InOutQuad).SetId(sleepTweenID);
    FadeImage(tweens, *face, 0.0f, 1.0f).SetEase(engine::tween::Ease::InOutQuad).SetId(sleepTweenID);
  }
}

void TradeView::DisableSleepSmiles() {
  engine::tween::TweenManager& tweens = engine().tweens();
  // Kills the falling-asleep fades first; one still running would go on pulling the face's alpha
  // towards 0 after it is set to 1 below.
  tweens.KillById(sleepTweenID);
  for (int i = 0; i < currentHappySmilesCount_; ++i) {
    auto index = static_cast<std::size_t>(i);
    if (engine::ui::Image* sleep = ImageAt(sleepImages, index))
      FadeImage(tweens, *sleep, 0.0f, 0.2f).SetEase(engine::tween::Ease::InOutQuad);
    if (engine::ui::Image* face = ImageAt(smileHolders, index)) face->SetAlpha(1.0f);
  }
  currentSleepTime_ = 0.0f;
  isStartSleeping_ = true;
}

}  // namespace Game::View
