// The goods of the selected inventory with their current lock state, grouped by how they
// are unlocked, and the player's equipped good of that inventory. Rebuilt from the authored
// catalogue and the player's profile whenever the player's items change while it is open.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Lifetime.h"
#include "engine/di/Deps.h"
#include "modules/shop/ShopItems.h"
#include "persistence/BaseUserProfileModel.h"

namespace VarnelCommon::Shop {

// The goods of one ShopCategory value, in authored order.
struct CategoryGoods {
  int categoryId = 0;
  std::vector<ShopItemPtr> goods;
};
// Categories in the order their first good appears in the inventory.
using CategorizedItems = std::vector<CategoryGoods>;

class ShopModel : public engine::Lifetime {
 public:
  using Deps = engine::di::Deps<UserProfile::BaseUserProfileModel, std::vector<IShopInventory*>>;
  ShopModel(UserProfile::BaseUserProfileModel& userProfileModel,
            std::vector<IShopInventory*> shopInventories);
  ShopModel(const ShopModel&) = delete;
  ShopModel& operator=(const ShopModel&) = delete;
  ~ShopModel() override;

  // Loads the inventory `categoryInventoryId` and follows the player's items from now on.
  void Initialize(const std::string& categoryInventoryId);
  // Drops every OnInventoryUpdated subscriber and stops following the player's items.
  void Dispose();
  // Selects an inventory and rebuilds; asking again for the selected one does nothing.
  // Throws std::out_of_range when no authored inventory has that id.
  void LoadCategoryInventory(const std::string& inventoryCategoryId);
  // Rebuilds the goods and their lock state, then raises OnInventoryUpdated.
  void LoadInventory();

  // The good of the inventory the profile has equipped for this item type, or null.
  ShopItemPtr SelectedItem() const;
  // Remembers `value`; equips it when it is unlocked and owned. The same object again does nothing.
  void SetSelectedItem(ShopItemPtr value);
  // The locked goods unlocked as a reward, in order (a new list).
  std::vector<ShopItemPtr> LockedForRewardItems() const;
  // The goods of `category`; throws std::out_of_range for a category without goods.
  const std::vector<ShopItemPtr>& GetCategoryItems(int category) const;

  // Raised after every rebuild; starts with one empty handler.
  engine::Event<> OnInventoryUpdated;

  std::vector<ShopItemPtr> inventory;
  CategorizedItems categorizedInventory;
  const std::vector<ShopGoodData>* currentShopInventory = nullptr;
  std::optional<std::string> currentInventoryCategoryId;
  ShopItemPtr selectedShopItem;

 private:
  class InventoryGood;

  UserProfile::BaseUserProfileModel& userProfileModel;
  std::vector<IShopInventory*> shopInventories;
  bool isFollowingProfile_ = false;
};

}  // namespace VarnelCommon::Shop
