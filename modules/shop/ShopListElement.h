// One good on a showroom page: its icon, a lock mark while locked, the price while it can be
// bought with coins, and a selection mark. A click selects it; drags are passed on (to the
// page, and from there to the pager) so that a swipe starting on a good still turns pages.
// Pooled: spawned with its good and parent, given back with Dispose.
#pragma once

#include "engine/core/AuthoredData.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/di/Factory.h"
#include "engine/di/MemoryPool.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "modules/shop/ShopItems.h"

namespace VarnelCommon::Shop {

class ShopListElement : public engine::Component,
                        public engine::ui::IPointerClickHandler,
                        public engine::ui::IBeginDragHandler,
                        public engine::ui::IDragHandler,
                        public engine::ui::IEndDragHandler,
                        public engine::di::IPoolableWith<ShopItemPtr, engine::Transform*> {
 public:
  class Factory;

  ShopListElement();

  const ShopItemPtr& Item() const { return item; }
  // Shows or hides the selection mark.
  void Select(bool flag);
  // Back to its pool: detached, its callbacks reset. Does nothing outside a pool.
  void Dispose();

  void OnSpawned(ShopItemPtr good, engine::Transform* parent, engine::di::IMemoryPool& pool) override;
  // Waits inactive in the pool.
  void OnDespawned() override {
    memoryPool = nullptr;
    gameObject().SetActive(false);
  }

  void OnPointerClick(engine::ui::PointerEventData& data) override;
  void OnBeginDrag(engine::ui::PointerEventData& data) override { OnBeginDragEvent.Invoke(data); }
  void OnDrag(engine::ui::PointerEventData& data) override { OnDragEvent.Invoke(data); }
  void OnEndDrag(engine::ui::PointerEventData& data) override { OnEndDragEvent.Invoke(data); }

  // Each starts with one empty handler.
  engine::Event<ShopItemPtr> SelectItem;
  engine::Event<engine::ui::PointerEventData&> OnBeginDragEvent, OnEndDragEvent, OnDragEvent;

  static void Describe(engine::FieldList<ShopListElement>& f) {
    f.Add("lockState", &ShopListElement::lockState)
        .Add("priceHolder", &ShopListElement::priceHolder)
        .Add("cost", &ShopListElement::cost)
        .Add("selection", &ShopListElement::selection)
        .Add("itemIcon", &ShopListElement::itemIcon);
  }

  engine::GameObject* lockState = nullptr;
  engine::GameObject* priceHolder = nullptr;
  engine::ui::Text* cost = nullptr;
  engine::GameObject* selection = nullptr;
  engine::ui::Image* itemIcon = nullptr;

 private:
  void ResetCallbacks();

  ShopItemPtr item;
  engine::di::IMemoryPool* memoryPool = nullptr;
};

// The pooled factory of elements: Create(good, parent).
class ShopListElement::Factory
    : public engine::di::PooledFactory<ShopListElement, ShopItemPtr, engine::Transform*> {};

}  // namespace VarnelCommon::Shop
