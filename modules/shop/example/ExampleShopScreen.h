// The shop example's screen around the shop view: the coin counter and the keys, the selected
// good's name and price, Buy (the selected good with coins or keys), Free hat (a random reward
// good for a rewarded video), the tabs of the two inventories, and Close, which ends the run
// (the wallet and the goods bought are saved as the run ends). Writes a "shop" trace line for
// every step a person takes.
#pragma once

#include <string>
#include <vector>

#include "engine/core/AuthoredData.h"
#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "modules/shop/ShopView.h"
#include "modules/shop/UnlockServices.h"
#include "persistence/BaseUserProfileModel.h"
#include "ui/hud/ResourceWidgetDataProvider.h"
#include "ui/hud/ResourceWidgetView.h"

namespace VarnelCommon::Shop::Example {

class ExampleShopScreen : public engine::Component {
 public:
  void Construct(UserProfile::BaseUserProfileModel& profile, UI::Hud::ResourceWidgetDataProvider& coins,
                 IRewardManager& rewards);

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // "Walnut Fedora" for "fedora_walnut".
  static std::string DisplayName(const std::string& inventoryId);

  static void Describe(engine::FieldList<ExampleShopScreen>& f) {
    f.Add("shopView", &ExampleShopScreen::shopView)
        .Add("buyButton", &ExampleShopScreen::buyButton)
        .Add("rewardButton", &ExampleShopScreen::rewardButton)
        .Add("closeButton", &ExampleShopScreen::closeButton)
        .Add("tabButtons", &ExampleShopScreen::tabButtons)
        .Add("tabInventories", &ExampleShopScreen::tabInventories)
        .Add("nameLabel", &ExampleShopScreen::nameLabel)
        .Add("priceLabel", &ExampleShopScreen::priceLabel)
        .Add("statusLabel", &ExampleShopScreen::statusLabel)
        .Add("coinWidget", &ExampleShopScreen::coinWidget)
        .Add("keysLabel", &ExampleShopScreen::keysLabel);
  }

  ShopView* shopView = nullptr;
  engine::ui::Button* buyButton = nullptr;
  engine::ui::Button* rewardButton = nullptr;
  engine::ui::Button* closeButton = nullptr;
  std::vector<engine::ui::Button*> tabButtons;  // one per entry of tabInventories
  std::vector<std::string> tabInventories;
  engine::ui::Text* nameLabel = nullptr;
  engine::ui::Text* priceLabel = nullptr;
  engine::ui::Text* statusLabel = nullptr;
  UI::Hud::ResourceWidgetView* coinWidget = nullptr;
  engine::ui::Text* keysLabel = nullptr;

 private:
  void OnBuy();
  void OnReward();
  void OnClose();
  void OnTab(std::size_t index);
  void OnPage(int page);
  void OnCoins(double count);
  void OnWallet();
  void Say(const std::string& text);
  // Owned goods of the inventory in view, for the trace.
  std::vector<std::string> OwnedGoods() const;

  UserProfile::BaseUserProfileModel* profile_ = nullptr;
  UI::Hud::ResourceWidgetDataProvider* coins_ = nullptr;
  IRewardManager* rewards_ = nullptr;
  std::string shownGood_;  // the selection the labels show
  bool isAwaitingReward_ = false;
  bool isStarted_ = false;
};

}  // namespace VarnelCommon::Shop::Example
