/*
 * Dresses a pooled element for its good on spawn, passes clicks and drags to subscribers, and
 * strips it again on Dispose. Subscriptions last for one use, since Dispose replaces the events.
 * Whoever spawns an element must therefore add its handlers after every spawn.
 */
#include "modules/shop/ShopListElement.h"

#include <cmath>

namespace VarnelCommon::Shop {

ShopListElement::ShopListElement() {
  ResetCallbacks();
}

void ShopListElement::ResetCallbacks() {
  SelectItem = {};
  SelectItem.Add([](ShopItemPtr) {});
  for (auto* event : {&OnBeginDragEvent, &OnEndDragEvent, &OnDragEvent}) {
    *event = {};
    event->Add([](engine::ui::PointerEventData&) {});
  }
}

void ShopListElement::OnSpawned(ShopItemPtr good, engine::Transform* parent, engine::di::IMemoryPool& pool) {
  item = std::move(good);
  memoryPool = &pool;
  transform().SetParent(parent, false);
  gameObject().SetActive(true);
  if (itemIcon != nullptr) itemIcon->SetSprite(item->Icon());
  bool isLocked = item->IsLocked();
  if (lockState != nullptr) lockState->SetActive(isLocked);
  // A locked reward good shows the lock without a price; a locked coin good shows both.
  if (priceHolder != nullptr)
    priceHolder->SetActive(isLocked && item->CategoryId() == static_cast<int>(ShopCategory::UnlockForCoins));
  if (cost != nullptr) cost->SetText(std::to_string(item->Cost()));  // "{0:0}" of an integer
  if (selection != nullptr) selection->SetActive(false);
}

void ShopListElement::Select(bool flag) {
  if (selection != nullptr) selection->SetActive(flag);
}

void ShopListElement::OnPointerClick(engine::ui::PointerEventData& data) {
  data.Use();
  SelectItem.Invoke(item);
}

void ShopListElement::Dispose() {
  transform().SetParent(nullptr, false);
  ResetCallbacks();
  // OnDespawned clears memoryPool, so a second Dispose stops here instead of giving the element
  // back twice.
  if (memoryPool == nullptr) return;
  engine::di::IMemoryPool* pool = memoryPool;
  pool->Despawn(*this);
}

}  // namespace VarnelCommon::Shop
