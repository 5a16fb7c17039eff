// Shared pieces of the shop tests: a player profile over a fresh save folder, goods and
// inventories built in code, and unlock services that journal what they were asked.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/NativeDataFolder.h"
#include "modules/shop/ShopItems.h"
#include "modules/shop/UnlockServices.h"
#include "persistence/BaseUserProfileModel.h"
#include "persistence/DataContainer.h"
#include "persistence/UserData.h"
#include "persistence/UserInventory.h"
#include "tests/support/TempFolder.h"

namespace shop_test {

using namespace VarnelCommon::Shop;
using VarnelCommon::UserProfile::BaseUserProfileModel;

inline ShopGoodData Good(const std::string& id, ShopCategory category, int cost, const std::string& currency,
                         bool isLocked = true) {
  ShopGoodData good;
  good.inventoryId = id;
  good.category = category;
  good.cost = cost;
  good.currencyType = currency;
  good.isLocked = isLocked;
  return good;
}

inline ShopInventory Inventory(const std::string& id, std::vector<ShopGoodData> goods) {
  ShopInventory inventory;
  inventory.categoryId = id;
  inventory.inventory = std::move(goods);
  return inventory;
}

struct ProfileRig {
  ProfileRig() : folder(temp.root().string()), container(folder), profile(container) {
    container.RegisterSaveable(std::make_unique<VarnelCommon::UserProfile::UserInventory>())
        .RegisterSaveable(std::make_unique<VarnelCommon::UserProfile::UserData>());
  }
  test_support::TempFolder temp{"shop"};
  engine::NativeDataFolder folder;
  VarnelCommon::SaveSystem::DataContainer container;
  BaseUserProfileModel profile;
};

// A service that takes the goods of one currency and answers as told, journalling each ask.
class FakeUnlockService : public IUnlockService {
 public:
  FakeUnlockService(std::string name, std::string currency, std::vector<std::string>& journal)
      : name_(std::move(name)), currency_(std::move(currency)), journal_(journal) {}
  bool Unlock(ShopItemPtr item, UnlockCallback callback) override {
    journal_.push_back(name_ + ":" + item->InventoryId());
    if (item->CurrencyType() != currency_) return false;
    if (callback) callback(answer);
    return true;
  }
  bool answer = true;

 private:
  std::string name_, currency_;
  std::vector<std::string>& journal_;
};

// A reward source whose answer the test gives later.
class FakeRewardManager : public IRewardManager {
 public:
  bool IsRewardAvailable() const override { return isAvailable; }
  void GetReward(std::function<void(bool)> action) override {
    ++asked;
    pending = std::move(action);
  }
  void Answer(bool earned) {
    auto action = std::move(pending);
    pending = nullptr;
    action(earned);
  }
  bool isAvailable = true;
  int asked = 0;
  std::function<void(bool)> pending;
};

}  // namespace shop_test
