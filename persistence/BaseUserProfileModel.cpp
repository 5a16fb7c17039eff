/*
 * Reads and changes the player's records in place through references handed out by the container,
 * then tells listeners. Changes stay in memory until DataContainer::Save writes them.
 */
#include "persistence/BaseUserProfileModel.h"

namespace VarnelCommon::UserProfile {

BaseUserProfileModel::BaseUserProfileModel(SaveSystem::DataContainer& dataContainer)
    : _dataContainer(dataContainer) {
  OnDataUpdated.Add([](const UserData&) {});
  OnStatsUpdated.Add([](const UserStats&) {});
  OnInventoryUpdated.Add([] {});
  OnWalletUpdated.Add([] {});
}

// GetData throws when the record is not registered, so UserInventory must be registered before the
// first wallet or item call. The constructor fetches nothing and can run earlier.
UserInventory& BaseUserProfileModel::Inventory() const {
  return _dataContainer.GetData<UserInventory>();
}

UserData& BaseUserProfileModel::Data() const {
  return _dataContainer.GetData<UserData>();
}

double BaseUserProfileModel::GetCurrencyCount(const std::string& currency) const {
  return Inventory().GetItemCount(currency);
}

// A currency is an inventory item, yet this raises only OnWalletUpdated, while AddItem raises only
// OnInventoryUpdated, even for a currency id.
bool BaseUserProfileModel::TryUpdateWallet(const std::string& currency, double amount) {
  if (!Inventory().TryUpdateItem(currency, amount)) return false;
  OnWalletUpdated.Invoke();
  return true;
}

void BaseUserProfileModel::ResetWallet(const std::string& currency) {
  Inventory().ResetItem(currency);
  OnWalletUpdated.Invoke();
}

void BaseUserProfileModel::AddItem(const std::string& itemId, double count) {
  Inventory().AddItem(itemId, count);
  OnInventoryUpdated.Invoke();
}

bool BaseUserProfileModel::HasItem(const std::string& itemId) const {
  return itemId == DEFAULT_ITEM_ID || Inventory().HasItem(itemId);
}

std::string BaseUserProfileModel::GetEquippedItemId(const std::string& itemType) const {
  std::string id;
  // With nothing equipped for the category, the lookup leaves `id` unset and the default id is
  // returned.
  return Data().EquippedItemIds.TryGetValue(itemType, id) ? id : DEFAULT_ITEM_ID;
}

void BaseUserProfileModel::EquipItem(const std::string& itemType, const std::string& inventoryId) {
  // A reference to the live record, so handlers receive it with the new choice already in it.
  UserData& data = Data();
  data.EquippedItemIds.Set(itemType, inventoryId);
  OnDataUpdated.Invoke(data);
}

std::string BaseUserProfileModel::CurrentItemId() const {
  return GetEquippedItemId(CURRENT_ITEM_CATEGORY);
}

void BaseUserProfileModel::SetCurrentItemId(const std::string& inventoryId) {
  EquipItem(CURRENT_ITEM_CATEGORY, inventoryId);
}

}  // namespace VarnelCommon::UserProfile
