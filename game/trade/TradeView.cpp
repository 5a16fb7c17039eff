#include "game/trade/TradeView.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "game/trade/TradeRules.h"

namespace Game::View {

namespace {

const char* const SLEEP_TWEEN_ID = "sleepTween";  // tag of the falling-asleep fades

engine::ui::Image* ImageAt(const std::vector<engine::ui::Image*>& images, std::size_t index) {
  return index < images.size() ? images[index] : nullptr;
}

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

void TradeView::OnDestroy() {
  engine().tweens().KillByTarget(this);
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
  DisableSleepSmiles();
  currentHappySmilesCount_ = static_cast<int>(smileHolders.size());
  if (happySmiles.empty()) {
    engine::Log::Error("TradeView: no happy faces to choose from");
  } else {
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
  currentHappySmilesCount_ -= 1;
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
  FadeImage(tweens, *reactionHolder, 1.0f, 0.5f)
      .SetEase(engine::tween::Ease::InOutQuad)
      .OnComplete([this, smileHolder, reactionHolder, faceAlive, smileSprite] {
        if (faceAlive.expired()) return;
        smileHolder->SetAlpha(1.0f);
        smileHolder->SetSprite(smileSprite);
        FadeImage(engine().tweens(), *reactionHolder, 0.0f, 1.0f);
      });
}

void TradeView::ResetSmiles() {
  for (engine::ui::Image* face : smileHolders) {
    if (face == nullptr) continue;
    face->SetSprite(currentHappySmile);
    face->SetAlpha(1.0f);
  }
}

void TradeView::EnableTradeUI(float delay) {
  engine()
      .tweens()
      .Sequence()
      .AppendInterval(delay)
      .AppendCallback([this] { ShowPanel(); })
      .SetTarget(this)
      .SetLink(LifetimeToken());
}

void TradeView::DisableTradeUI(float delay) {
  engine()
      .tweens()
      .Sequence()
      .AppendInterval(delay)
      .AppendCallback([this] {
        HidePanel();
        onUIDisabled.Invoke();
      })
      .AppendInterval(resetDelay)
      .AppendCallback([this] { ResetSmiles(); })
      .SetTarget(this)
      .SetLink(LifetimeToken());
}

void TradeView::ShowPanel() {
  isShown_ = true;
  if (panel == nullptr) return;
  panel->SetActive(true);
  engine::Transform& t = panel->transform();
  t.SetLocalScale(glm::vec3(0.0f));
  engine::tween::Scale(engine().tweens(), t, glm::vec3(1.0f), showDuration)
      .SetEase(engine::tween::Ease::OutBack);
}

void TradeView::HidePanel() {
  isShown_ = false;
  if (panel == nullptr) return;
  engine::GameObject* hidden = panel;
  std::weak_ptr<const void> alive = hidden->LifetimeToken();
  engine::tween::Scale(engine().tweens(), hidden->transform(), glm::vec3(0.0f), hideDuration)
      .SetEase(engine::tween::Ease::InBack)
      .OnComplete([hidden, alive, this] {
        // A trade that started again in the meantime keeps its panel.
        if (!alive.expired() && !isShown_) hidden->SetActive(false);
      });
}

glm::vec3 TradeView::SliderPosition() const {
  return slider != nullptr ? slider->transform().position() : transform().position();
}

void TradeView::UpdateCurrentPrice() {
  DisableSleepSmiles();
  if (slider != nullptr && currentPrice != nullptr)
    currentPrice->SetText(std::to_string(Trade::WholePrice(slider->value())));
}

void TradeView::TryTrade() {
  DisableSleepSmiles();
  onTryTrade.Invoke(slider != nullptr ? Trade::WholePrice(slider->value()) : 0);
}

void TradeView::FixedUpdate() {
  if (!isStartSleeping || currentSleepTime > sleepTimer) return;
  currentSleepTime += engine().time().fixedDeltaTime();
  if (currentSleepTime > sleepTimer) {
    isStartSleeping = false;
    EnableSleepSmiles();
  }
}

void TradeView::EnableSleepSmiles() {
  isSleeping_ = true;
  engine::tween::TweenManager& tweens = engine().tweens();
  for (int i = 0; i < currentHappySmilesCount_; ++i) {
    auto index = static_cast<std::size_t>(i);
    // A face without a sleep picture stays awake rather than vanishing.
    engine::ui::Image* sleep = ImageAt(sleepImages, index);
    engine::ui::Image* face = ImageAt(smileHolders, index);
    if (sleep == nullptr || face == nullptr) continue;
    FadeImage(tweens, *sleep, 1.0f, 1.0f).SetEase(engine::tween::Ease::InOutQuad).SetId(SLEEP_TWEEN_ID);
    FadeImage(tweens, *face, 0.0f, 1.0f).SetEase(engine::tween::Ease::InOutQuad).SetId(SLEEP_TWEEN_ID);
  }
}

void TradeView::DisableSleepSmiles() {
  isSleeping_ = false;
  engine::tween::TweenManager& tweens = engine().tweens();
  tweens.KillById(SLEEP_TWEEN_ID);
  for (int i = 0; i < currentHappySmilesCount_; ++i) {
    auto index = static_cast<std::size_t>(i);
    if (engine::ui::Image* sleep = ImageAt(sleepImages, index))
      FadeImage(tweens, *sleep, 0.0f, 0.2f).SetEase(engine::tween::Ease::InOutQuad);
    if (engine::ui::Image* face = ImageAt(smileHolders, index)) face->SetAlpha(1.0f);
  }
  currentSleepTime = 0.0f;
  isStartSleeping = true;
}

}  // namespace Game::View
