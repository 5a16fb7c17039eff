// The player's wallet, owned items and equipped items, over the UserInventory and UserData
// records of the save container. The only writer of both; raises an event after every
// change. Keeps no copy of the records: each call fetches them from the container.
#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/di/Deps.h"
#include "persistence/DataContainer.h"
#include "persistence/UserData.h"
#include "persistence/UserInventory.h"
#include "persistence/UserStats.h"

namespace VarnelCommon::UserProfile {

class BaseUserProfileModel {
 public:
  using Deps = engine::di::Deps<SaveSystem::DataContainer>;

  // Reported for every category without an explicit choice; always counts as owned.
  static constexpr const char* DEFAULT_ITEM_ID = "default_item";
  static constexpr const char* CURRENT_ITEM_CATEGORY = "current_item";

  explicit BaseUserProfileModel(SaveSystem::DataContainer& dataContainer);

  // Each starts with one empty handler.
  engine::Event<const UserData&> OnDataUpdated;
  // Never raised: nothing keeps UserStats.
  engine::Event<const UserStats&> OnStatsUpdated;
  engine::Event<> OnInventoryUpdated;
  engine::Event<> OnWalletUpdated;

  double GetCurrencyCount(const std::string& currency) const;
  // Signed change of a balance; refused (false, no event) when the balance would fall
  // below 0. A refused update still leaves an absent currency present with 0.
  bool TryUpdateWallet(const std::string& currency, double amount);
  void ResetWallet(const std::string& currency);
  void AddItem(const std::string& itemId, double count);
  bool HasItem(const std::string& itemId) const;

  // The item equipped for a category, or DEFAULT_ITEM_ID.
  std::string GetEquippedItemId(const std::string& itemType) const;
  void EquipItem(const std::string& itemType, const std::string& inventoryId);

  // The item equipped for CURRENT_ITEM_CATEGORY.
  std::string CurrentItemId() const;
  void SetCurrentItemId(const std::string& inventoryId);

 private:
  UserInventory& Inventory() const;
  UserData& Data() const;

  SaveSystem::DataContainer& _dataContainer;
};

}  // namespace VarnelCommon::UserProfile
