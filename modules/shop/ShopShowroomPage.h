// One swipeable page of the shop: up to maxElementsPerPage goods of one category, laid out
// in a grid, their clicks and drags passed on through the page's own callbacks. Pooled: the
// page pool appends a spawned page to the pager and parks a despawned one under the pool
// holder.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/AuthoredData.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/di/Deps.h"
#include "engine/di/MemoryPool.h"
#include "engine/ui/ScrollSnapPager.h"
#include "modules/shop/ShopItems.h"
#include "modules/shop/ShopListElement.h"

namespace VarnelCommon::Shop {

// Where pooled pages and elements wait: the object bound under "object_pool_go".
struct ShopObjectPoolHolder {
  static constexpr const char* ID = "object_pool_go";
  engine::Transform* transform = nullptr;
};

class ShopShowroomPage : public engine::Component {
 public:
  class ObjectPool;

  ShopShowroomPage();

  void Construct(ShopListElement::Factory& factory, ShopConfiguration& configuration);
  // A new element for `item` on this page, marked as selected or not.
  ShopListElement& AddElement(ShopItemPtr item, bool isSelected);
  // As AddElement while the page has room; null when it is full.
  ShopListElement* BoundedAddElement(ShopItemPtr item, bool isSelected);
  // The element showing a good with the item's InventoryId, or null.
  ShopListElement* TryGet(const IShopItem& item) const;
  // Every element back to its pool; the page inactive, its callbacks reset.
  void Unbind();
  // The category of the first good; throws std::logic_error for an empty page.
  int CategoryId() const;

  // Each starts with one empty handler.
  engine::Event<ShopListElement&> SelectItem;
  engine::Event<engine::ui::PointerEventData&> OnBeginDragEvent, OnEndDragEvent, OnDragEvent;

  std::vector<ShopListElement*> shopItemViews;
  int maxElementsPerPage = 0;

  // Layout of the goods (authored): columns, cell size and gap, from the page's top.
  int columns = 3;
  glm::vec2 cellSize{300.0f, 340.0f};  // pixels
  glm::vec2 spacing{30.0f, 30.0f};     // pixels
  float top = 40.0f;                   // pixels from the page's top edge to the first row

  static void Describe(engine::FieldList<ShopShowroomPage>& f) {
    f.Add("columns", &ShopShowroomPage::columns)
        .Add("cellSize", &ShopShowroomPage::cellSize)
        .Add("spacing", &ShopShowroomPage::spacing)
        .Add("top", &ShopShowroomPage::top);
  }

 private:
  void ResetCallbacks();
  void Place(ShopListElement& element, int index) const;

  ShopListElement::Factory* shopListElementPool = nullptr;
};

// The page pool: spawned with the pager, which takes the page as its last page.
class ShopShowroomPage::ObjectPool
    : public engine::di::MemoryPool<ShopShowroomPage, engine::ui::ScrollSnapPager&> {
 public:
  void Construct(ShopObjectPoolHolder& holder) { objectPoolHolder = holder.transform; }
  engine::Transform* objectPoolHolder = nullptr;

 protected:
  void OnSpawned(ShopShowroomPage& page, engine::ui::ScrollSnapPager& pager) override;
  void OnDespawned(ShopShowroomPage& page) override;
};

}  // namespace VarnelCommon::Shop
