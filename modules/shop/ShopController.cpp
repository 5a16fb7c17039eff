/*
 * Fills the open view from the model, refills it on each rebuild until Close, and starts unlocks
 * whose results come back through a callback.
 */
#include "modules/shop/ShopController.h"

namespace VarnelCommon::Shop {

void ShopController::Open(IShopContentView& view) {
  shopView = &view;
  shopModel.Initialize(view.ShopInventoryCategory());
  shopModel.OnInventoryUpdated.Add(this, &ShopController::ListShopItems);
  // Filled directly, because a rebuild inside Initialize is raised before the subscription above
  // exists.
  view.FillContentList(shopModel.categorizedInventory, shopModel.SelectedItem());
}

void ShopController::ListShopItems() {
  if (shopView != nullptr)
    shopView->FillContentList(shopModel.categorizedInventory, shopModel.SelectedItem());
}

void ShopController::Close() {
  shopView = nullptr;
  shopModel.Dispose();
}

void ShopController::UnlockItem(ShopItemPtr item) {
  if (item == nullptr || !item->IsLocked()) return;
  unlockManager.Unlock(item, [this, alive = LifetimeToken(), item](bool success) {
    // The token is tested first: the controller may be gone by now, and shopView is its member.
    if (alive.expired() || !success || shopView == nullptr) return;
    shopView->SelectItem(item);
  });
}

void ShopController::UnlockRandomWithReward() {
  std::vector<ShopItemPtr> locked = shopModel.LockedForRewardItems();
  if (locked.empty()) return;
  // Both bounds are inclusive, so three goods draw 0 to 2.
  std::uniform_int_distribution<std::size_t> pick(0, locked.size() - 1);
  UnlockItem(locked[pick(random_)]);
}

}  // namespace VarnelCommon::Shop
