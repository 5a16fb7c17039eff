// Unlocking goods: the services a game binds, each taking charge of the goods of its kind,
// the reward source a game supplies, and the bases for services that unlock through a reward
// or by spending a wallet currency. The manager asks the bound services in binding order.
#pragma once

#include <functional>
#include <memory>
#include <type_traits>

#include "modules/shop/ShopItems.h"
#include "persistence/BaseUserProfileModel.h"
#include "persistence/Currencies.h"

namespace VarnelCommon::Shop {

// The outcome of an unlock: true when the good was unlocked. May be empty.
using UnlockCallback = std::function<void(bool)>;

class IUnlockService {
 public:
  virtual ~IUnlockService() = default;
  // True when this service took charge of `item` (it reports the outcome through `callback`,
  // possibly later); false when the good is not its kind.
  virtual bool Unlock(ShopItemPtr item, UnlockCallback callback) = 0;
};

// A reward the player earns (a rewarded advertisement, for example); supplied by the game.
class IRewardManager {
 public:
  virtual ~IRewardManager() = default;
  virtual bool IsRewardAvailable() const = 0;
  // Answers once, possibly later, whether the reward was earned.
  virtual void GetReward(std::function<void(bool)> action) = 0;
};

class BaseUnlockService : public IUnlockService {
 public:
  explicit BaseUnlockService(UserProfile::BaseUserProfileModel& userProfileModel)
      : _userProfileModel(userProfileModel) {}

 protected:
  UserProfile::BaseUserProfileModel& UserProfileModel() const { return _userProfileModel; }
  // The inventory item the player gets for `item`.
  virtual std::shared_ptr<const UserProfile::IInventoryItem> ConvertGoodToInventory(ShopItemPtr item) {
    return item;
  }
  // Gives the player one of the good.
  void UnlockInternal(const IShopItem& item) { _userProfileModel.AddItem(item.InventoryId(), 1); }

 private:
  UserProfile::BaseUserProfileModel& _userProfileModel;
};

// Takes the goods paid with the "reward" currency and unlocks them through the reward manager.
class BaseUnlockWithRewardService : public BaseUnlockService {
 public:
  BaseUnlockWithRewardService(UserProfile::BaseUserProfileModel& userProfileModel,
                              IRewardManager& rewardManager)
      : BaseUnlockService(userProfileModel), _rewardManager(rewardManager) {}

  // The answer handler gives the good on every answer and passes the answer on unchanged.
  bool Unlock(ShopItemPtr item, UnlockCallback callback) override {
    if (item->CurrencyType() != UserProfile::Currencies::REWARD) return false;
    if (_rewardManager.IsRewardAvailable()) {
      _rewardManager.GetReward(
          [this, alive = std::weak_ptr<const void>(alive_), item, callback](bool earned) {
            if (alive.expired()) return;
            UnlockInternal(*item);
            if (callback) callback(earned);
          });
    } else if (callback) {
      callback(false);
    }
    return true;
  }

 private:
  IRewardManager& _rewardManager;
  std::shared_ptr<const char> alive_ = std::make_shared<char>();  // late answers after teardown
};

// Takes the goods whose cost is a T (every good for T = int) and pays their cost in their
// currency; a balance that would fall below zero refuses.
template <class T>
class BaseUnlockWithSpendableService : public BaseUnlockService {
 public:
  using BaseUnlockService::BaseUnlockService;

  bool Unlock(ShopItemPtr item, UnlockCallback callback) override {
    if constexpr (!std::is_same_v<T, std::int32_t>) {
      return false;  // a cost is a 32-bit integer: only T = int takes goods
    } else {
      bool isPaid =
          UserProfileModel().TryUpdateWallet(item->CurrencyType(), -static_cast<double>(item->Cost()));
      if (isPaid) UnlockInternal(*item);
      if (callback) callback(isPaid);
      return true;
    }
  }
};

}  // namespace VarnelCommon::Shop
