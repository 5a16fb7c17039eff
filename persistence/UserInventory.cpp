/*
 * Keeps a count per item id in one dictionary, where an id stays present even at count 0, so
 * presence and count are separate questions.
 */
#include "persistence/UserInventory.h"
#include "persistence/LibraryNames.h"

namespace VarnelCommon::UserProfile {

void UserInventory::Describe(engine::json::Members<UserInventory>& members) {
  members.Type("VarnelCommon.UserProfile.UserInventory", VarnelCommon::SaveSystem::names::SHARED_LIBRARY);
  members.Add("_inventoryItems", &UserInventory::_inventoryItems);
}

void UserInventory::InitDefaultData() {
  _inventoryItems = Items();
}

void UserInventory::AddItem(const std::string& itemId, double count) {
  double current = 0.0;
  // An absent id counts as 0, so adding 5 stores 5.
  _inventoryItems.TryGetValue(itemId, current);
  _inventoryItems.Set(itemId, current + count);
}

double UserInventory::GetItemCount(const std::string& itemId) const {
  double count = 0.0;
  _inventoryItems.TryGetValue(itemId, count);
  return count;
}

bool UserInventory::TryUpdateItem(const std::string& itemId, double amount) {
  // The id is stored before the check below, so a refused -3 on an absent id still leaves it
  // present with 0.
  if (!_inventoryItems.ContainsKey(itemId)) _inventoryItems.Set(itemId, 0.0);
  double result = _inventoryItems.Get(itemId) + amount;
  // Exactly 0 is accepted: 5 with -5 stores 0.
  if (result < 0.0) return false;
  _inventoryItems.Set(itemId, result);
  return true;
}

void UserInventory::ResetItem(const std::string& itemId) {
  _inventoryItems.Set(itemId, 0.0);
}

bool UserInventory::HasItem(const std::string& itemId) const {
  return _inventoryItems.ContainsKey(itemId);
}

}  // namespace VarnelCommon::UserProfile
