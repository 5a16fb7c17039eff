// The trade panel: the price slider with its three texts, the offer button, the customer's
// faces with their reactions and sleep pictures, and the hint lines over the slider. Shows
// and leaves through its animator's "Start" and "Finish" triggers. Owns no scene objects; the
// controller reaches it through ITradeView.
#pragma once

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/base/SoundController.h"
#include "engine/anim/AnimationEvents.h"
#include "engine/anim/Animator.h"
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
#include "game/trade/MoveObjectsAnimator.h"

namespace engine {
class Routine;
}

namespace Game::View {

class TradeView : public engine::Component, public ITradeView, public engine::anim::IAnimationEventReceiver {
 public:
  using Interfaces = engine::di::Interfaces<ITradeView>;
  using SpriteList = std::vector<std::shared_ptr<const engine::Sprite>>;

  // Refusals and the accepted offer sound through it when it is there.
  void Construct(Controllers::SoundController* sounds) { soundController = sounds; }

  void Setup(int minValue, int maxValue) override;
  void MakeSadSmile(int index) override;
  void MakeAllActiveSmilesHappy() override;
  void EnableTradeUI(float delay) override;
  void DisableTradeUI(float delay) override;
  glm::vec3 SliderPosition() const override;

  // Slider moved: stops the hint lines, wakes the faces and shows the price.
  void UpdateCurrentPrice();
  // Offer button: wakes the faces and raises onTryTrade with the slider's whole price.
  void TryTrade();

  int currentHappySmilesCount() const { return currentHappySmilesCount_; }
  bool isShown() const { return isShown_; }
  bool isBarLinesMoving() const { return isBarLinesMoving_; }
  bool isStartSleeping() const { return isStartSleeping_; }
  float currentSleepTime() const { return currentSleepTime_; }

  void Awake() override;
  // The idle timer: each frame it adds the engine's fixed time step, not the frame time.
  void Update() override;
  // "PanelHidden", called by the hidden state's clip: the panel object goes inactive.
  const engine::anim::MethodTable& AnimationMethods() const override;

  static void Describe(engine::FieldList<TradeView>& f) {
    f.Add("panel", &TradeView::panel)
        .Add("minPrice", &TradeView::minPrice)
        .Add("maxPrice", &TradeView::maxPrice)
        .Add("currentPrice", &TradeView::currentPrice)
        .Add("slider", &TradeView::slider)
        .Add("offerButton", &TradeView::offerButton)
        .Add("animator", &TradeView::animator)
        .Add("moveObjectsAnimator", &TradeView::moveObjectsAnimator)
        .Add("smileHolders", &TradeView::smileHolders)
        .Add("reactionHolders", &TradeView::reactionHolders)
        .Add("sleepImages", &TradeView::sleepImages)
        .Add("happySmiles", &TradeView::happySmiles)
        .Add("happySmileReactions", &TradeView::happySmileReactions)
        .Add("sadSmiles", &TradeView::sadSmiles)
        .Add("sadSmileReactions", &TradeView::sadSmileReactions);
  }

  // What the animator moves; inactive while hidden, so nothing on it can be touched.
  engine::GameObject* panel = nullptr;
  engine::ui::Text* minPrice = nullptr;
  engine::ui::Text* maxPrice = nullptr;
  engine::ui::Text* currentPrice = nullptr;
  engine::ui::Slider* slider = nullptr;
  engine::ui::Button* offerButton = nullptr;
  engine::anim::Animator* animator = nullptr;  // the panel's: triggers "Start" and "Finish"
  Windows::RestartWindow::MoveObjectsAnimator* moveObjectsAnimator = nullptr;  // the hint lines
  std::vector<engine::ui::Image*> smileHolders;                                // the faces, one per chance
  std::vector<engine::ui::Image*> reactionHolders;  // one bubble per face, same index
  std::vector<engine::ui::Image*> sleepImages;      // one per face, same index; may be empty
  // Parallel lists: entry k of each is one matching set; the sad lists at least as long.
  SpriteList happySmiles;
  SpriteList happySmileReactions;
  SpriteList sadSmiles;
  SpriteList sadSmileReactions;

  const float sleepTimer = 10.0f;                 // seconds of fixed steps before the faces fall asleep
  const float barLinesDelay = 1.0f;               // seconds from "Start" to the hint lines
  const float resetDelay = 4.0f;                  // seconds from "Finish" to the faces being happy again
  const std::string sleepTweenID = "sleepTween";  // tag of the falling-asleep fades

 private:
  Controllers::SoundController* soundController = nullptr;
  engine::Routine EnableUIDelayed(float delay);
  engine::Routine DisableUIDelayed(float delay);
  void PanelHidden();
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
  float currentSleepTime_ = 0.0f;    // seconds of fixed steps since the last touch
  bool isStartSleeping_ = false;     // the idle timer runs
  bool isBarLinesMoving_ = false;    // the hint lines have been started
  bool isShown_ = false;             // between "Start" and "Finish"
  int currentHappySmilesCount_ = 0;  // faces below this index are happy
  std::minstd_rand random{std::random_device{}()};
};

}  // namespace Game::View
