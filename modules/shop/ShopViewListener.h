// Writes the shop view's events to the log, one info line each; a game may derive from it to
// do more (analytics, sounds).
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace VarnelCommon::Shop {

class ShopListElement;

class ShopViewListener : public engine::Component {
 public:
  // "Page changed {page}, category {category}"
  virtual void OnPageChanged(int page, int category);
  // "Category selected {id}"
  virtual void OnInventoryCategorySelected(const std::string& categoryInventoryId);
  // "Element selected cid:{inventoryCategory}, iid:{the good's InventoryId}"
  void OnSelectShopListElement(const std::string& inventoryCategory, const ShopListElement& shopListElement);
  // "Shop Initialized"
  void OnShopInventoryUpdated();

  bool IsPassive() const override { return true; }
};

}  // namespace VarnelCommon::Shop
