// Connects a shop model to the open shop view: fills the view on opening and after every
// rebuild, passes selections to the model and unlocks through the unlock manager. A new one
// per request (each view has its own).
#pragma once

#include <random>

#include "engine/core/Lifetime.h"
#include "engine/di/Deps.h"
#include "modules/shop/ShopModel.h"
#include "modules/shop/UnlockManager.h"

namespace VarnelCommon::Shop {

// What the controller needs of a shop view (ShopView implements it).
class IShopContentView {
 public:
  virtual ~IShopContentView() = default;
  // The inventory id in view.
  virtual const std::string& ShopInventoryCategory() const = 0;
  virtual void FillContentList(const CategorizedItems& categorizedShopItems, ShopItemPtr selectedItem) = 0;
  virtual void SelectItem(ShopItemPtr item) = 0;
};

class ShopController : public engine::Lifetime {
 public:
  using Deps = engine::di::Deps<ShopModel, UnlockManager>;
  ShopController(ShopModel& model, UnlockManager& manager) : shopModel(model), unlockManager(manager) {}

  void Open(IShopContentView& view);
  void Close();
  // Unlocks a locked good; on success the view selects it. Null or unlocked: nothing.
  void UnlockItem(ShopItemPtr item);
  // Unlocks one of the locked reward goods, drawn uniformly; none: nothing.
  void UnlockRandomWithReward();
  void OnItemSelected(ShopItemPtr item) { shopModel.SetSelectedItem(std::move(item)); }
  void SelectInventoryCategory(const std::string& id) { shopModel.LoadCategoryInventory(id); }

  ShopModel& Model() const { return shopModel; }
  // The draw of UnlockRandomWithReward; seed it for reproducible runs.
  std::mt19937& Random() { return random_; }

 private:
  void ListShopItems();

  ShopModel& shopModel;
  UnlockManager& unlockManager;
  IShopContentView* shopView = nullptr;
  std::mt19937 random_{std::random_device{}()};
};

}  // namespace VarnelCommon::Shop
