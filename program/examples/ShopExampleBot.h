// Plays the shop module's example as a person would, with touches only: swipes the pages
// forth and back, tries two goods on, buys the cheapest locked hat the coins can pay for,
// tries to buy one they cannot (and sees the refusal), and takes a free hat through the
// rewarded video; then presses Close. Each step is a "shop" trace line of event "bot".
#pragma once

#include <deque>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "program/examples/Example.h"

namespace VarnelCommon::Shop {
class ShopView;
class ShopListElement;
namespace Example {
class ExampleShopScreen;
}
}  // namespace VarnelCommon::Shop
namespace VarnelCommon::UserProfile {
class BaseUserProfileModel;
}

namespace program {

class ShopExampleBot : public ExampleBot {
 public:
  explicit ShopExampleBot(int rounds) : rounds_(rounds) {}

  void Think(engine::Engine& engine, engine::contexts::Contexts& contexts,
             std::vector<engine::PlatformEvent>& events) override;
  int roundsPlayed() const override { return roundsPlayed_; }

 private:
  enum class Phase {
    WaitingForScene,
    SwipeForth,
    SwipeBack,
    TryOn,
    FindAffordable,
    BuyAffordable,
    CheckBought,
    FindExpensive,
    BuyExpensive,
    CheckRefused,
    WaitForVideo,
    WatchVideo,
    RoundDone,
    Closing,
    Done
  };

  bool Attach(engine::Engine& engine, engine::contexts::Contexts& contexts);
  void Step(Phase phase, const std::string& what, float waitSeconds);
  // Queues a tap (down, then up a frame later) at a screen point.
  void Tap(glm::vec2 at);
  // Queues a horizontal drag over the pager by `dx` pixels.
  void Swipe(float dx);
  // Whether the pager is at rest with no gesture queued.
  bool IsAtRest() const;
  // The page of the pager an element sits on.
  int PageOf(const VarnelCommon::Shop::ShopListElement& element) const;
  // Turns the pages towards the element's page; true when it is in view.
  bool Reach(const VarnelCommon::Shop::ShopListElement& element);
  glm::vec2 Centre(const engine::Transform& transform) const;
  // The locked coin good to buy: the cheapest the coins pay for, or the dearest they do not.
  VarnelCommon::Shop::ShopListElement* FindCoinGood(bool isAffordable) const;
  int OwnedRewardGoods() const;

  int rounds_;
  int roundsPlayed_ = 0;
  Phase phase_ = Phase::WaitingForScene;
  float waitSeconds_ = 0.0f;
  float phaseSeconds_ = 0.0f;  // time spent in the current phase
  std::deque<std::vector<engine::PlatformEvent>> gesture_;
  engine::Engine* engine_ = nullptr;
  VarnelCommon::Shop::Example::ExampleShopScreen* screen_ = nullptr;
  VarnelCommon::Shop::ShopView* view_ = nullptr;
  VarnelCommon::UserProfile::BaseUserProfileModel* profile_ = nullptr;
  std::string target_;  // the good being bought
  double coinsBefore_ = 0.0;
  int rewardGoodsBefore_ = 0;
  int tries_ = 0;
};

// The example's row in the table.
Example ShopExample();

}  // namespace program
