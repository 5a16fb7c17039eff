/*
 * Runs the callback itself only when the good is already owned or no service takes it; otherwise
 * that is left to the service in charge.
 */
#include "modules/shop/UnlockManager.h"

namespace VarnelCommon::Shop {

bool UnlockManager::Unlock(ShopItemPtr item, UnlockCallback callback) {
  if (!IsLocked(*item)) {
    if (callback) callback(true);
    return true;
  }
  for (IUnlockService* service : _unlockService)
    if (service->Unlock(item, callback)) return true;
  if (callback) callback(false);
  return false;
}

}  // namespace VarnelCommon::Shop
