/*
 * Logs what ShopView reports to it, each handler building one line from its arguments and keeping
 * no state.
 */
#include "modules/shop/ShopViewListener.h"

#include "engine/core/Log.h"
#include "modules/shop/ShopListElement.h"

namespace VarnelCommon::Shop {

void ShopViewListener::OnPageChanged(int page, int category) {
  engine::Log::Info("Page changed " + std::to_string(page) + ", category " + std::to_string(category));
}

void ShopViewListener::OnInventoryCategorySelected(const std::string& categoryInventoryId) {
  engine::Log::Info("Category selected " + categoryInventoryId);
}

void ShopViewListener::OnSelectShopListElement(const std::string& inventoryCategory,
                                               const ShopListElement& shopListElement) {
  engine::Log::Info("Element selected cid:" + inventoryCategory +
                    ", iid:" + shopListElement.Item()->InventoryId());
}

// ShopView calls this at the end of every fill, so the line comes again after each refill, not
// just at the first opening.
void ShopViewListener::OnShopInventoryUpdated() {
  engine::Log::Info("Shop Initialized");
}

}  // namespace VarnelCommon::Shop
