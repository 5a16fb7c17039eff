/*
 * Supplies the example's reward source, its two unlock services and its starter purse. Each
 * service checks the good's currency, returning false to pass the good on, then leaves the unlock
 * to its base class with a callback that traces the outcome first. A reward request becomes a task
 * that waits for the advertisement and then answers.
 */
#include "modules/shop/example/ExampleUnlockServices.h"

#include "engine/core/Trace.h"

namespace VarnelCommon::Shop::Example {
namespace {

// The callback, with a trace line of the outcome first.
UnlockCallback Traced(const ShopItemPtr& item, const std::string& by, UnlockCallback callback) {
  // The id is copied, because the answer may come after this function has returned.
  return [id = item->InventoryId(), by, callback = std::move(callback)](bool unlocked) {
    engine::Trace::Write("shop", {{"event", "unlock"}, {"good", id}, {"by", by}, {"unlocked", unlocked}});
    if (callback) callback(unlocked);
  };
}

}  // namespace

void AdsRewardManager::GetReward(std::function<void(bool)> action) {
  scheduler_.Forget(Watch(std::move(action)));
}

engine::Task<void> AdsRewardManager::Watch(std::function<void(bool)> action) {
  // Taken before the wait, so that afterwards the check needs nothing from this object, which may
  // be gone.
  std::weak_ptr<const void> alive = LifetimeToken();
  bool isRewarded = co_await ads_.ShowRewardedAwaitable();
  if (alive.expired()) co_return;  // the example's scene went away while the video played
  action(isRewarded);
}

bool ExampleRewardUnlockService::Unlock(ShopItemPtr item, UnlockCallback callback) {
  if (item->CurrencyType() != UserProfile::Currencies::REWARD) return false;
  return BaseUnlockWithRewardService::Unlock(item, Traced(item, "reward", std::move(callback)));
}

bool ExampleWalletUnlockService::Unlock(ShopItemPtr item, UnlockCallback callback) {
  if (item->CurrencyType() != currency_) return false;
  return BaseUnlockWithSpendableService::Unlock(item, Traced(item, currency_, std::move(callback)));
}

void ExampleStarterPurse::Initialize() {
  // The starter item doubles as the mark that the purse was given, so a profile that owns it gets
  // no more.
  if (profile_.HasItem(STARTER_ITEM)) return;
  profile_.TryUpdateWallet(UserProfile::Currencies::COINS, coins);
  profile_.TryUpdateWallet(UserProfile::Currencies::KEYS, keys);
  profile_.AddItem(STARTER_ITEM, 1);
  engine::Trace::Write("shop", {{"event", "starter_purse"}, {"coins", coins}, {"keys", keys}});
}

}  // namespace VarnelCommon::Shop::Example
