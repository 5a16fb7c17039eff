// Something the player can own: counted in UserInventory under its InventoryId.
#pragma once

#include <string>

namespace VarnelCommon::UserProfile {

class IInventoryItem {
 public:
  virtual ~IInventoryItem() = default;
  // The id under which the item is counted.
  virtual std::string InventoryId() const = 0;
};

}  // namespace VarnelCommon::UserProfile
