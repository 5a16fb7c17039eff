/*
 * Plays rounds in the hat shop: swipes, tries goods on, buys one it can afford, is refused one it
 * cannot, and takes a free one for a video. Gestures are queued as lists of events and Think sends
 * one list per frame before doing anything else, so a phase runs only when the queue is empty.
 * Step moves between phases and resets their counters. Attach must have succeeded first, as later
 * phases use the view, pager and profile it stored.
 */
#include "program/examples/ShopExampleBot.h"

#include <cmath>

#include "engine/contexts/Contexts.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Trace.h"
#include "engine/di/Context.h"
#include "modules/shop/ShopView.h"
#include "modules/shop/example/ExampleShopScreen.h"
#include "modules/shop/example/ShopExample.h"
#include "persistence/BaseUserProfileModel.h"
#include "persistence/Currencies.h"

namespace program {

namespace shop = VarnelCommon::Shop;
using VarnelCommon::UserProfile::Currencies;

namespace {
constexpr float VIDEO_WAIT_SECONDS = 90.0f;  // longer than a rewarded video and its close
constexpr float READY_WAIT_SECONDS = 30.0f;  // for the first rewarded video to load
constexpr int MAX_SWIPES = 12;               // per good the bot looks for
}  // namespace

Example ShopExample() {
  Example example;
  example.name = "shop";
  example.scene = "ExampleShop";
  example.description =
      "a hat shop: swipe the pages, try hats on, buy with coins or keys, a free hat for a video";
  example.registerTypes = shop::Example::RegisterShopExampleTypes;
  example.makeBot = [](int rounds) -> std::unique_ptr<ExampleBot> {
    return std::make_unique<ShopExampleBot>(rounds);
  };
  return example;
}

// Repeated each frame until the shop is active and its pager has pages. Fields may already be set
// when it returns false; only true means they can all be used.
bool ShopExampleBot::Attach(engine::Engine& engine, engine::contexts::Contexts& contexts) {
  engine::Scene* scene = engine.scenes().GetSceneByName("ExampleShop");
  if (scene == nullptr) return false;
  engine::di::Context* context = contexts.ForScene(*scene);
  if (context == nullptr) return false;
  screen_ = scene->FindFirst<shop::Example::ExampleShopScreen>();
  profile_ = context->TryResolve<VarnelCommon::UserProfile::BaseUserProfileModel>();
  if (screen_ == nullptr || profile_ == nullptr || screen_->shopView == nullptr) return false;
  view_ = screen_->shopView;
  engine_ = &engine;
  return view_->gameObject().activeInHierarchy() && view_->scrollPager != nullptr &&
         view_->scrollPager->pageCount() > 0;
}

// Clears the phase's clock and its tries, so time limits and swipe counts start at zero in each
// phase. An empty text changes phase without a trace line.
void ShopExampleBot::Step(Phase phase, const std::string& what, float waitSeconds) {
  phase_ = phase;
  waitSeconds_ = waitSeconds;
  phaseSeconds_ = 0.0f;
  tries_ = 0;
  if (!what.empty()) engine::Trace::Write("shop", {{"event", "bot"}, {"step", what}});
}

// An object outside the UI has no rectangle, so the x and y of its position stand in for the
// centre.
glm::vec2 ShopExampleBot::Centre(const engine::Transform& transform) const {
  auto* rect = dynamic_cast<const engine::RectTransform*>(&transform);
  return rect != nullptr ? rect->worldRect().center() : glm::vec2(transform.position());
}

// Queues a press and a release as two separate frames. Two calls in a row therefore play as two
// whole taps over four frames.
void ShopExampleBot::Tap(glm::vec2 at) {
  engine::PlatformEvent down;
  down.kind = engine::PlatformEvent::Kind::PointerDown;
  down.position = at;
  engine::PlatformEvent up = down;
  up.kind = engine::PlatformEvent::Kind::PointerUp;
  gesture_.push_back({down});
  gesture_.push_back({up});
}

// A negative dx drags the finger left, towards later pages. With a pager from x 0 to 900 and dx
// -405, the finger goes down at 600, makes 12 moves of -33.75 to 195 and lifts there, 14 frames in
// all.
void ShopExampleBot::Swipe(float dx) {
  // From a third of the pager's width in from the side it leaves, over a fifth of a second.
  auto& pager = static_cast<const engine::RectTransform&>(view_->scrollPager->transform());
  engine::Rect area = pager.worldRect();
  glm::vec2 from{dx < 0 ? area.max().x - area.size.x / 3 : area.min.x + area.size.x / 3, area.center().y};
  engine::PlatformEvent e;
  e.kind = engine::PlatformEvent::Kind::PointerDown;
  e.position = from;
  gesture_.push_back({e});
  const int steps = 12;
  for (int i = 1; i <= steps; ++i) {
    e.kind = engine::PlatformEvent::Kind::PointerMove;
    e.position = from + glm::vec2(dx * static_cast<float>(i) / steps, 0.0f);
    gesture_.push_back({e});
  }
  e.kind = engine::PlatformEvent::Kind::PointerUp;
  gesture_.push_back({e});
}

// True once the queued input has been sent and the pager has stopped. A pager without a scroll
// rect never counts as at rest, so the callers keep waiting instead of swiping.
bool ShopExampleBot::IsAtRest() const {
  const engine::ui::ScrollSnapPager& pager = *view_->scrollPager;
  return gesture_.empty() && !pager.isMoving() && pager.scrollRect() != nullptr &&
         !pager.scrollRect()->isDragging();
}

// Pages are siblings under one parent, so the sibling index of the element's parent serves as the
// page number.
int ShopExampleBot::PageOf(const shop::ShopListElement& element) const {
  const engine::Transform* page = element.transform().parent();
  return page != nullptr ? page->GetSiblingIndex() : 0;
}

// Turns towards the element's page by one swipe per call, and only from rest, so that swipes do
// not pile up. True means the page number matches; the pager may still be sliding, which is why
// the caller also checks IsAtRest before tapping.
bool ShopExampleBot::Reach(const shop::ShopListElement& element) {
  int page = PageOf(element), current = view_->scrollPager->currentPage();
  if (page == current) return true;
  if (IsAtRest()) {
    float width = view_->scrollPager->pageWidth();
    Swipe(page > current ? -0.45f * width : 0.45f * width);
    ++tries_;
  }
  return false;
}

// Looks only at locked goods priced in coins and picks the cheapest affordable one or the dearest
// one out of reach. With 250 coins and prices 100, 200, 300 and 500, true gives 100 and false
// gives 500. A price equal to the coins is affordable, equal prices keep the first found, and null
// means there is no such good.
shop::ShopListElement* ShopExampleBot::FindCoinGood(bool isAffordable) const {
  double coins = profile_->GetCurrencyCount(Currencies::COINS);
  shop::ShopListElement* best = nullptr;
  for (const auto& [category, pages] : view_->ShowroomPages())
    for (shop::ShopShowroomPage* page : pages)
      for (shop::ShopListElement* element : page->shopItemViews) {
        const shop::ShopItemPtr& good = element->Item();
        if (!good->IsLocked() || good->CurrencyType() != Currencies::COINS) continue;
        if ((good->Cost() <= coins) != isAffordable) continue;
        bool isBetter = best == nullptr || (isAffordable ? good->Cost() < best->Item()->Cost()
                                                         : good->Cost() > best->Item()->Cost());
        if (isBetter) best = element;
      }
  return best;
}

// Counts the goods given for videos that the profile holds. The free hat is not known in advance,
// so a rise in this count is how the bot sees that one arrived.
int ShopExampleBot::OwnedRewardGoods() const {
  int owned = 0;
  for (const shop::ShopItemPtr& good : view_->Controller().Model().inventory)
    if (good->CurrencyType() == Currencies::REWARD && profile_->HasItem(good->InventoryId())) ++owned;
  return owned;
}

void ShopExampleBot::Think(engine::Engine& engine, engine::contexts::Contexts& contexts,
                           std::vector<engine::PlatformEvent>& events) {
  // Returns before the clocks below advance, so waits and time limits start only after the whole
  // gesture has been sent.
  if (!gesture_.empty()) {
    for (const engine::PlatformEvent& e : gesture_.front()) events.push_back(e);
    gesture_.pop_front();
    return;
  }
  float dt = engine.time().unscaledDeltaTime();
  phaseSeconds_ += dt;
  if (waitSeconds_ > 0.0f) {
    waitSeconds_ -= dt;
    return;
  }
  // Logs the reason and goes to RoundDone, so a failed step ends the round but not the run.
  auto giveUp = [&](const std::string& why) {
    engine::Log::Error("shop example bot: " + why);
    Step(Phase::RoundDone, "", 0.0f);
  };
  switch (phase_) {
    case Phase::WaitingForScene:
      if (Attach(engine, contexts)) Step(Phase::SwipeForth, "shop open", 0.5f);
      return;
    case Phase::SwipeForth:
      // The first pass queues the swipe; tries_ then marks it as sent and later passes only wait
      // for the pager to settle.
      if (tries_ == 0) {
        Swipe(-0.45f * view_->scrollPager->pageWidth());
        ++tries_;
      } else if (IsAtRest()) {
        Step(Phase::SwipeBack, "swiped to page " + std::to_string(view_->scrollPager->currentPage()), 0.4f);
      }
      return;
    case Phase::SwipeBack:
      if (tries_ == 0) {
        Swipe(0.45f * view_->scrollPager->pageWidth());
        ++tries_;
      } else if (IsAtRest()) {
        Step(Phase::TryOn, "swiped back to page " + std::to_string(view_->scrollPager->currentPage()), 0.4f);
      }
      return;
    case Phase::TryOn: {
      // Two goods of the page in view, one after the other.
      const engine::Transform* content = view_->scrollPager->scrollRect()->content();
      int current = view_->scrollPager->currentPage();
      const shop::ShopShowroomPage* page =
          content != nullptr && current < content->childCount()
              ? content->GetChild(current)->gameObject().GetComponent<shop::ShopShowroomPage>()
              : nullptr;
      if (page == nullptr || page->shopItemViews.empty()) return giveUp("the shop shows no goods");
      const auto& elements = page->shopItemViews;
      // tries_ is also the index of the good to tap, so a page with a single good gets one tap.
      if (tries_ < 2 && tries_ < static_cast<int>(elements.size())) {
        shop::ShopListElement& element = *elements[static_cast<std::size_t>(tries_)];
        engine::Trace::Write("shop", {{"event", "bot"}, {"step", "try on " + element.Item()->InventoryId()}});
        Tap(Centre(element.transform()));
        ++tries_;
        waitSeconds_ = 0.6f;
        return;
      }
      Step(Phase::FindAffordable, "", 0.0f);
      return;
    }
    case Phase::FindAffordable: {
      shop::ShopListElement* element = FindCoinGood(true);
      if (element == nullptr) {
        Step(Phase::FindExpensive, "no locked hat the coins can pay for", 0.0f);
        return;
      }
      // The id is kept rather than the element, and the buying phase searches the pages for it on
      // every pass.
      target_ = element->Item()->InventoryId();
      coinsBefore_ = profile_->GetCurrencyCount(Currencies::COINS);
      Step(Phase::BuyAffordable,
           "buy " + target_ + " for " + std::to_string(element->Item()->Cost()) + " coins", 0.0f);
      return;
    }
    case Phase::BuyAffordable:
    // Both purchases are made in the same way; only the check that follows differs.
    case Phase::BuyExpensive: {
      shop::ShopListElement* element = nullptr;
      for (const auto& [category, pages] : view_->ShowroomPages())
        for (shop::ShopShowroomPage* page : pages)
          for (shop::ShopListElement* candidate : page->shopItemViews)
            if (candidate->Item()->InventoryId() == target_) element = candidate;
      if (element == nullptr) return giveUp("the good " + target_ + " went away");
      // Reach adds to tries_ with each swipe, so this ends the turning when the page does not
      // come.
      if (tries_ > MAX_SWIPES) return giveUp("could not turn to the page of " + target_);
      if (!Reach(*element)) return;
      if (!IsAtRest()) return;
      // Selecting the good comes first because the buy button names no good itself. Both taps are
      // queued now, and the check's half second starts after the last release.
      Tap(Centre(element->transform()));
      if (screen_->buyButton != nullptr) Tap(Centre(screen_->buyButton->transform()));
      Step(phase_ == Phase::BuyAffordable ? Phase::CheckBought : Phase::CheckRefused, "", 0.5f);
      return;
    }
    case Phase::CheckBought:
      // Success is judged by the profile owning the good, not by the coins spent.
      if (!profile_->HasItem(target_)) return giveUp("buying " + target_ + " did not unlock it");
      Step(Phase::FindExpensive,
           "bought " + target_ + ", " +
               std::to_string(static_cast<long long>(profile_->GetCurrencyCount(Currencies::COINS))) +
               " coins left",
           0.8f);
      return;
    case Phase::FindExpensive: {
      shop::ShopListElement* element = FindCoinGood(false);
      if (element == nullptr) {
        Step(Phase::WaitForVideo, "no hat too dear for the coins", 0.0f);
        return;
      }
      target_ = element->Item()->InventoryId();
      coinsBefore_ = profile_->GetCurrencyCount(Currencies::COINS);
      Step(Phase::BuyExpensive,
           "try to buy " + target_ + " for " + std::to_string(element->Item()->Cost()) + " coins", 0.0f);
      return;
    }
    case Phase::CheckRefused:
      // A refusal must leave both the ownership and the coins untouched. The exact comparison
      // suits a balance that nothing should have changed.
      if (profile_->HasItem(target_) || profile_->GetCurrencyCount(Currencies::COINS) != coinsBefore_)
        return giveUp("a hat the coins could not pay for was sold: " + target_);
      Step(Phase::WaitForVideo, "refused " + target_ + ": not enough coins", 0.8f);
      return;
    case Phase::WaitForVideo:
      if (screen_->rewardButton == nullptr) return giveUp("the shop has no free hat button");
      // Asked before the button's state, so a shop with no free hats left ends the round at once
      // instead of waiting for a video.
      if (view_->Controller().Model().LockedForRewardItems().empty()) {
        Step(Phase::RoundDone, "every free hat is taken", 0.0f);
        return;
      }
      if (!screen_->rewardButton->interactable()) {
        // phaseSeconds_ has been counting since the phase began, so the limit covers the whole
        // wait for the button.
        if (phaseSeconds_ > READY_WAIT_SECONDS) return giveUp("no rewarded video became available");
        return;
      }
      // Taken before the tap, so the hat cannot already be part of the count it is compared with.
      rewardGoodsBefore_ = OwnedRewardGoods();
      Tap(Centre(screen_->rewardButton->transform()));
      Step(Phase::WatchVideo, "watch a video for a free hat", 0.0f);
      return;
    case Phase::WatchVideo:
      // Polled each frame. The hat is checked before the time limit, so one that arrives at the
      // last moment still counts.
      if (OwnedRewardGoods() > rewardGoodsBefore_) {
        Step(Phase::RoundDone, "got a free hat for the video", 0.8f);
        return;
      }
      if (phaseSeconds_ > VIDEO_WAIT_SECONDS) return giveUp("the video gave no hat");
      return;
    case Phase::RoundDone:
      ++roundsPlayed_;
      // With two rounds asked for, the first pass here returns to SwipeForth and the second closes
      // the shop. Later rounds skip Attach and reuse its pointers.
      if (roundsPlayed_ < rounds_) {
        Step(Phase::SwipeForth, "round " + std::to_string(roundsPlayed_) + " played", 0.5f);
      } else {
        // Without a close button the phase still changes, and the time limit in Closing ends the
        // run.
        if (screen_->closeButton != nullptr) Tap(Centre(screen_->closeButton->transform()));
        Step(Phase::Closing, "close the shop", 0.0f);
      }
      return;
    case Phase::Closing:
      // The close button ends the run; should it not, the bot ends it.
      if (phaseSeconds_ > 2.0f) {
        engine.RequestQuit();
        // Moves to a phase that does nothing, so the quit is requested once.
        phase_ = Phase::Done;
      }
      return;
    case Phase::Done:
      return;
  }
}

}  // namespace program
