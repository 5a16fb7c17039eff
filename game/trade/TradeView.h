// The trade panel: the price slider with its three texts, the offer button and the customer's
// faces with their reactions and sleep pictures. Shows and leaves with a short scale tween of
// its panel object. Owns no scene objects; the controller reaches it through ITradeView.
#pragma once

#include <memory>
#include <random>
#include <vector>

#include "engine/core/AuthoredData.h"
#include "engine/core/Component.h"
#include "engine/core/RectTransform.h"
#include "engine/di/Deps.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/trade/ITradeView.h"

namespace Game::View {

class TradeView : public engine::Component, public ITradeView {
 public:
  using Interfaces = engine::di::Interfaces<ITradeView>;
  using SpriteList = std::vector<std::shared_ptr<const engine::Sprite>>;

  void Setup(int minValue, int maxValue) override;
  void MakeSadSmile(int index) override;
  void MakeAllActiveSmilesHappy() override;
  void EnableTradeUI(float delay) override;
  void DisableTradeUI(float delay) override;
  glm::vec3 SliderPosition() const override;

  // Slider moved: wakes the faces and shows the price.
  void UpdateCurrentPrice();
  // Offer button: wakes the faces and raises onTryTrade with the slider's whole price.
  void TryTrade();

  int currentHappySmilesCount() const { return currentHappySmilesCount_; }
  bool isShown() const { return isShown_; }
  bool isSleeping() const { return isSleeping_; }

  void Awake() override;
  void OnDestroy() override;
  void FixedUpdate() override;

  static void Describe(engine::FieldList<TradeView>& f) {
    f.Add("panel", &TradeView::panel)
        .Add("minPrice", &TradeView::minPrice)
        .Add("maxPrice", &TradeView::maxPrice)
        .Add("currentPrice", &TradeView::currentPrice)
        .Add("slider", &TradeView::slider)
        .Add("offerButton", &TradeView::offerButton)
        .Add("smileHolders", &TradeView::smileHolders)
        .Add("reactionHolders", &TradeView::reactionHolders)
        .Add("sleepImages", &TradeView::sleepImages)
        .Add("happySmiles", &TradeView::happySmiles)
        .Add("happySmileReactions", &TradeView::happySmileReactions)
        .Add("sadSmiles", &TradeView::sadSmiles)
        .Add("sadSmileReactions", &TradeView::sadSmileReactions);
  }

  engine::GameObject* panel = nullptr;  // what shows and leaves; hidden until a trade starts
  engine::ui::Text* minPrice = nullptr;
  engine::ui::Text* maxPrice = nullptr;
  engine::ui::Text* currentPrice = nullptr;
  engine::ui::Slider* slider = nullptr;
  engine::ui::Button* offerButton = nullptr;
  std::vector<engine::ui::Image*> smileHolders;     // the faces, one per chance
  std::vector<engine::ui::Image*> reactionHolders;  // one bubble per face, same index
  std::vector<engine::ui::Image*> sleepImages;      // one per face, same index; may be empty
  // Parallel lists: entry k of each is one matching set; the sad lists at least as long.
  SpriteList happySmiles;
  SpriteList happySmileReactions;
  SpriteList sadSmiles;
  SpriteList sadSmileReactions;

  const float sleepTimer = 10.0f;    // seconds of fixed steps before the faces fall asleep
  const float showDuration = 0.35f;  // seconds of the panel's appearing tween
  const float hideDuration = 0.25f;  // seconds of its leaving tween
  const float resetDelay = 4.0f;     // seconds from leaving to the faces being happy again

 private:
  void ShowPanel();
  void HidePanel();
  void ReactionSmile(engine::ui::Image* smileHolder, engine::ui::Image* reactionHolder,
                     std::shared_ptr<const engine::Sprite> smileSprite,
                     std::shared_ptr<const engine::Sprite> reactionSprite);
  void ResetSmiles();
  void EnableSleepSmiles();
  void DisableSleepSmiles();
  static std::shared_ptr<const engine::Sprite> At(const SpriteList& sprites, std::size_t index);

  std::shared_ptr<const engine::Sprite> currentHappySmile;
  std::shared_ptr<const engine::Sprite> currentHappySmileReaction;
  std::shared_ptr<const engine::Sprite> currentSadSmile;
  std::shared_ptr<const engine::Sprite> currentSadSmileReaction;
  float currentSleepTime = 0.0f;  // seconds of fixed steps since the last touch
  bool isStartSleeping = false;   // the idle timer runs
  bool isSleeping_ = false;
  bool isShown_ = false;
  int currentHappySmilesCount_ = 0;  // faces below this index are happy
  std::minstd_rand random{std::random_device{}()};
};

}  // namespace Game::View
