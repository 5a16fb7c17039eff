/*
 * Wires the example's buttons, tabs and labels to the shop view, the player's profile and the
 * reward source. Construct supplies the stores, Start subscribes and then opens the view, and
 * Update reads the view's current selection each frame to set the labels and the buttons' state.
 * Unlocks go through the shop view, and their result shows when the profile or the selected good
 * is read again. OnDestroy takes the handlers off the stores, and isStarted_ holds back both it
 * and Update until Start has opened the view.
 */
#include "modules/shop/example/ExampleShopScreen.h"

#include <cctype>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Trace.h"
#include "persistence/Currencies.h"

namespace VarnelCommon::Shop::Example {

using UserProfile::Currencies;

void ExampleShopScreen::Construct(UserProfile::BaseUserProfileModel& profile,
                                  UI::Hud::ResourceWidgetDataProvider& coins, IRewardManager& rewards) {
  profile_ = &profile;
  coins_ = &coins;
  rewards_ = &rewards;
}

// Splits the id at its first underscore and puts the colour in front: "tophat_black" gives
// "tophat" and "black", then "black top hat", then "Black Top Hat". Without an underscore the
// whole id is the shape, so "fedora" becomes "Fedora".
std::string ExampleShopScreen::DisplayName(const std::string& inventoryId) {
  std::size_t cut = inventoryId.find('_');
  std::string shape = inventoryId.substr(0, cut),
              colour = cut == std::string::npos ? "" : inventoryId.substr(cut + 1);
  if (shape == "tophat") shape = "top hat";
  std::string name = colour.empty() ? shape : colour + " " + shape;
  bool isWordStart = true;
  for (char& c : name) {
    // toupper is defined only for unsigned char values and EOF, so a char that may be negative is
    // cast first.
    if (isWordStart) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    isWordStart = c == ' ';
  }
  return name;
}

void ExampleShopScreen::Start() {
  if (shopView == nullptr || profile_ == nullptr) throw std::logic_error("ExampleShopScreen: not set up");
  if (buyButton != nullptr) buyButton->onClick.Add(this, &ExampleShopScreen::OnBuy);
  if (rewardButton != nullptr) rewardButton->onClick.Add(this, &ExampleShopScreen::OnReward);
  if (closeButton != nullptr) closeButton->onClick.Add(this, &ExampleShopScreen::OnClose);
  // Stops at the shorter of the two lists, so the index handed to OnTab is valid in
  // tabInventories.
  for (std::size_t i = 0; i < tabButtons.size() && i < tabInventories.size(); ++i)
    if (tabButtons[i] != nullptr) tabButtons[i]->onClick.Add(LifetimeToken(), [this, i] { OnTab(i); });
  if (shopView->scrollPager != nullptr)
    shopView->scrollPager->onPageChanged.Add(this, &ExampleShopScreen::OnPage);
  UI::Hud::ResourceWidgetData coinData = coins_->GetWidgetData(Currencies::COINS);
  // The counter starts at the balance; the authored icon stays (the atlas has only a swatch).
  if (coinWidget != nullptr && coinWidget->label != nullptr)
    coinWidget->label->SetText(std::to_string(static_cast<long long>(std::floor(coinData.Count))));
  coins_->UpdateResource.Add(this, &ExampleShopScreen::OnCoins);
  profile_->OnWalletUpdated.Add(this, &ExampleShopScreen::OnWallet);
  // Called by hand so the keys label has its value before the first wallet change.
  OnWallet();
  // Comes before the trace, because OwnedGoods reads the controller's model and Show is what opens
  // the controller.
  shopView->Show();
  isStarted_ = true;
  engine::Trace::Write("shop", {{"event", "open"},
                                {"inventory", shopView->ShopInventoryCategory()},
                                {"coins", profile_->GetCurrencyCount(Currencies::COINS)},
                                {"keys", profile_->GetCurrencyCount(Currencies::KEYS)},
                                {"owned", OwnedGoods()}});
  Say("Swipe for more hats, tap one to try it on");
}

void ExampleShopScreen::OnDestroy() {
  // Handlers on this scene's objects end with this component; the project's stores outlive it.
  if (!isStarted_) return;
  coins_->UpdateResource.Remove(this, &ExampleShopScreen::OnCoins);
  profile_->OnWalletUpdated.Remove(this, &ExampleShopScreen::OnWallet);
}

std::vector<std::string> ExampleShopScreen::OwnedGoods() const {
  std::vector<std::string> owned;
  for (const ShopItemPtr& good : shopView->Controller().Model().inventory)
    if (!good->IsLocked()) owned.push_back(good->InventoryId());
  return owned;
}

void ExampleShopScreen::Say(const std::string& text) {
  if (statusLabel != nullptr) statusLabel->SetText(text);
}

void ExampleShopScreen::Update() {
  if (!isStarted_) return;
  ShopListElement* selected = shopView->SelectedElement();
  const ShopItemPtr* good = selected != nullptr ? &selected->Item() : nullptr;
  std::string id = good != nullptr ? (*good)->InventoryId() : "";
  // Comparing with the last id limits the trace to changes of selection; a cleared selection
  // stores an empty id, so picking the same good afterwards is traced again.
  if (id != shownGood_) {
    shownGood_ = id;
    if (!id.empty())
      engine::Trace::Write("shop", {{"event", "select"}, {"good", id}, {"locked", (*good)->IsLocked()}});
    // The unlocked reward good is selected when the video has paid.
    if (isAwaitingReward_ && good != nullptr && !(*good)->IsLocked() &&
        (*good)->CurrencyType() == Currencies::REWARD) {
      // Cleared so that selecting an owned reward good later brings no second message.
      isAwaitingReward_ = false;
      Say("A free hat for you: " + DisplayName(id));
      // Show the person the hat they got.
      if (shopView->scrollPager != nullptr && selected->transform().parent() != nullptr)
        shopView->scrollPager->GoToPage(selected->transform().parent()->GetSiblingIndex());
    }
  }
  if (nameLabel != nullptr) nameLabel->SetText(good != nullptr ? DisplayName(id) : "Pick a hat");
  if (priceLabel != nullptr) {
    std::string price;
    if (good != nullptr && !(*good)->IsLocked()) {
      price = profile_->GetEquippedItemId(shopView->ShopInventoryCategory()) == id ? "Wearing it" : "Owned";
    } else if (good != nullptr && (*good)->CurrencyType() == Currencies::REWARD) {
      price = "Free with a video";
    } else if (good != nullptr) {
      int cost = (*good)->Cost();
      bool isKeys = (*good)->CurrencyType() == Currencies::KEYS;
      // A cost of 1 in keys reads "1 key" and 3 reads "3 keys"; other currencies end in " coins",
      // as in "250 coins".
      price = std::to_string(cost) + (isKeys ? (cost == 1 ? " key" : " keys") : " coins");
    }
    priceLabel->SetText(price);
  }
  if (buyButton != nullptr)
    buyButton->SetInteractable(good != nullptr && (*good)->IsLocked() &&
                               (*good)->CurrencyType() != Currencies::REWARD);
  // Needs both a reward ready and a locked reward good in the model; either can change while the
  // screen is open, so both are asked every frame.
  if (rewardButton != nullptr)
    rewardButton->SetInteractable(rewards_->IsRewardAvailable() &&
                                  !shopView->Controller().Model().LockedForRewardItems().empty());
}

void ExampleShopScreen::OnBuy() {
  ShopListElement* selected = shopView->SelectedElement();
  if (selected == nullptr) return;
  // Held by its own pointer, because an unlock may refill the view and send the element back to
  // its pool.
  ShopItemPtr good = selected->Item();
  engine::Trace::Write("shop", {{"event", "buy"},
                                {"good", good->InventoryId()},
                                {"cost", good->Cost()},
                                {"currency", good->CurrencyType()}});
  // Read before the unlock, as paying lowers the balance: with 40 coins and a cost of 100 the good
  // stays locked, and 40 < 100 picks "Not enough coins".
  double before = profile_->GetCurrencyCount(good->CurrencyType());
  shopView->OnUnlockClicked();
  if (profile_->HasItem(good->InventoryId()))
    Say("It's yours: " + DisplayName(good->InventoryId()));
  else if (before < good->Cost())
    Say(good->CurrencyType() == Currencies::KEYS ? "Not enough keys" : "Not enough coins");
}

void ExampleShopScreen::OnReward() {
  engine::Trace::Write("shop", {{"event", "reward"}, {"available", rewards_->IsRewardAvailable()}});
  Say("Enjoy the video: a free hat is on its way");
  // Set before the request, so the flag is already up if the answer comes back during the call.
  isAwaitingReward_ = true;
  shopView->OnUnlockRandomWithReward();
}

void ExampleShopScreen::OnClose() {
  engine::Trace::Write("shop", {{"event", "close"}});
  engine().RequestQuit();
}

void ExampleShopScreen::OnTab(std::size_t index) {
  engine::Trace::Write("shop", {{"event", "inventory"}, {"inventory", tabInventories[index]}});
  shopView->OnInventoryCategorySelected(tabInventories[index]);
}

void ExampleShopScreen::OnPage(int page) {
  engine::Trace::Write("shop", {{"event", "page"}, {"page", page}});
}

void ExampleShopScreen::OnCoins(double count) {
  if (coinWidget != nullptr) coinWidget->UpdateView(count);
}

void ExampleShopScreen::OnWallet() {
  // The cast drops any fraction, so a count of 2.9 shows as 2.
  if (keysLabel != nullptr)
    keysLabel->SetText(std::to_string(static_cast<long long>(profile_->GetCurrencyCount(Currencies::KEYS))));
}

}  // namespace VarnelCommon::Shop::Example
