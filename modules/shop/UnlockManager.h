// Unlocks goods by asking the bound unlock services in binding order; the first that takes
// charge of a good reports the outcome. A single of the shop's context.
#pragma once

#include <vector>

#include "engine/di/Deps.h"
#include "modules/shop/UnlockServices.h"
#include "persistence/BaseUserProfileModel.h"

namespace VarnelCommon::Shop {

class UnlockManager {
 public:
  using Deps = engine::di::Deps<UserProfile::BaseUserProfileModel, std::vector<IUnlockService*>>;
  UnlockManager(UserProfile::BaseUserProfileModel& profileModel, std::vector<IUnlockService*> unlockService)
      : _profileModel(profileModel), _unlockService(std::move(unlockService)) {}

  // True when the player does not own the good.
  bool IsLocked(const IShopItem& item) const { return !_profileModel.HasItem(item.InventoryId()); }
  // An owned good answers true at once; otherwise the first service that takes charge answers
  // (true is returned); with none, the answer is false and nothing changes.
  bool Unlock(ShopItemPtr item, UnlockCallback callback = {});

 private:
  UserProfile::BaseUserProfileModel& _profileModel;
  std::vector<IUnlockService*> _unlockService;
};

}  // namespace VarnelCommon::Shop
