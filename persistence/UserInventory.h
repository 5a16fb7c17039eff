// Saved record of owned items and currencies: item id to count. Written to
// "UserInventory.sav".
#pragma once

#include <string>

#include "persistence/SaveableBase.h"
#include "persistence/SerializableDictionary.h"

namespace VarnelCommon::UserProfile {

class UserInventory : public SaveSystem::SaveableBase {
 public:
  using Items = Common::Types::SerializableDictionary<std::string, double>;

  // An empty inventory.
  void InitDefaultData() override;

  // Adds `count` (which may be negative; there is no lower bound), adding the id if absent.
  void AddItem(const std::string& itemId, double count);
  // The count, or 0 for an absent id (which is not added).
  double GetItemCount(const std::string& itemId) const;
  // Adds the id with 0 if absent; refuses (false, count unchanged) when the count would
  // fall below 0.
  bool TryUpdateItem(const std::string& itemId, double amount);
  // Sets the count to 0, adding the id if absent.
  void ResetItem(const std::string& itemId);
  // Whether the id is present, whatever its count.
  bool HasItem(const std::string& itemId) const;

  const Items& InventoryItems() const { return _inventoryItems; }

  static void Describe(engine::json::Members<UserInventory>& members);

 private:
  Items _inventoryItems;

  SAVEABLE_RECORD(UserInventory)
};

}  // namespace VarnelCommon::UserProfile
