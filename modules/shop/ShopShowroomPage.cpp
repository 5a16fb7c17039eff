/*
 * Fills a page with pooled list elements, sets them out in a grid and passes their events on. The
 * pool's OnSpawned hands the page to the pager; after that its drag events must be bound before
 * goods are added, because each element copies those handlers. On despawn, Unbind gives the
 * elements back before the page itself is parked under the holder. Construct must have run before
 * the first AddElement.
 */
#include "modules/shop/ShopShowroomPage.h"

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"

namespace VarnelCommon::Shop {

ShopShowroomPage::ShopShowroomPage() {
  ResetCallbacks();
}

void ShopShowroomPage::ResetCallbacks() {
  SelectItem = {};
  SelectItem.Add([](ShopListElement&) {});
  for (auto* event : {&OnBeginDragEvent, &OnEndDragEvent, &OnDragEvent}) {
    *event = {};
    event->Add([](engine::ui::PointerEventData&) {});
  }
}

void ShopShowroomPage::Construct(ShopListElement::Factory& factory, ShopConfiguration& configuration) {
  shopListElementPool = &factory;
  maxElementsPerPage = configuration.maxItemsPerPage;
}

ShopListElement& ShopShowroomPage::AddElement(ShopItemPtr item, bool isSelected) {
  if (shopListElementPool == nullptr)
    throw std::logic_error("ShopShowroomPage '" + name() + "' has no element factory (not injected)");
  ShopListElement& element = shopListElementPool->Create(std::move(item), &transform());
  // Must follow Create, since spawning hides the selection mark.
  element.Select(isSelected);
  ShopListElement* raised = &element;
  // Unlike the drag handlers below, this reads the page's SelectItem at click time, so later
  // subscribers are called too.
  element.SelectItem.Add(LifetimeToken(), [this, raised](ShopItemPtr) { SelectItem.Invoke(*raised); });
  // The handlers the page holds now: its events are bound before elements are added.
  element.OnBeginDragEvent.Add(
      LifetimeToken(),
      [handlers = OnBeginDragEvent](engine::ui::PointerEventData& d) mutable { handlers.Invoke(d); });
  element.OnDragEvent.Add(LifetimeToken(), [handlers = OnDragEvent](engine::ui::PointerEventData& d) mutable {
    handlers.Invoke(d);
  });
  element.OnEndDragEvent.Add(
      LifetimeToken(),
      [handlers = OnEndDragEvent](engine::ui::PointerEventData& d) mutable { handlers.Invoke(d); });
  // The size before the push is the new element's index, 0 for the first.
  Place(element, static_cast<int>(shopItemViews.size()));
  shopItemViews.push_back(&element);
  return element;
}

ShopListElement* ShopShowroomPage::BoundedAddElement(ShopItemPtr item, bool isSelected) {
  // With a limit of 6, the sixth good still fits and the seventh gets null. AddElement itself
  // doesn't check the limit.
  if (static_cast<int>(shopItemViews.size()) >= maxElementsPerPage) return nullptr;
  return &AddElement(std::move(item), isSelected);
}

// Matches by id because a rebuild replaces the item objects, while the page may still show older
// snapshots.
ShopListElement* ShopShowroomPage::TryGet(const IShopItem& item) const {
  for (ShopListElement* element : shopItemViews)
    if (element->Item()->InventoryId() == item.InventoryId()) return element;
  return nullptr;
}

void ShopShowroomPage::Unbind() {
  // The list is emptied first, so the page no longer refers to elements that are going back to
  // their pool.
  std::vector<ShopListElement*> elements = std::move(shopItemViews);
  shopItemViews.clear();
  for (ShopListElement* element : elements) element->Dispose();
  gameObject().SetActive(false);
  ResetCallbacks();
}

int ShopShowroomPage::CategoryId() const {
  if (shopItemViews.empty())
    throw std::logic_error("ShopShowroomPage '" + name() + "' is empty: no category");
  return shopItemViews.front()->Item()->CategoryId();
}

// Anchor and pivot are both top centre, so x is the cell's centre and y its top edge. With the
// default layout a row is 960 wide; index 4 falls in column 1, row 1, at x = -480 + 150 + 330 = 0
// and y = -40 - 370 = -410.
void ShopShowroomPage::Place(ShopListElement& element, int index) const {
  auto* rect = dynamic_cast<engine::RectTransform*>(&element.transform());
  // Zero columns would make the division below undefined, so the element keeps its authored place.
  if (rect == nullptr || columns <= 0) return;
  int column = index % columns, row = index / columns;
  float rowWidth = cellSize.x * static_cast<float>(columns) + spacing.x * static_cast<float>(columns - 1);
  rect->SetAnchorMin({0.5f, 1.0f});
  rect->SetAnchorMax({0.5f, 1.0f});
  rect->SetPivot({0.5f, 1.0f});
  rect->SetSizeDelta(cellSize);
  rect->SetAnchoredPosition(
      {-0.5f * rowWidth + cellSize.x * 0.5f + (cellSize.x + spacing.x) * static_cast<float>(column),
       -top - (cellSize.y + spacing.y) * static_cast<float>(row)});
}

void ShopShowroomPage::ObjectPool::OnSpawned(ShopShowroomPage& page, engine::ui::ScrollSnapPager& pager) {
  pager.AddPage(page.gameObject());
  page.gameObject().SetActive(true);
}

void ShopShowroomPage::ObjectPool::OnDespawned(ShopShowroomPage& page) {
  page.Unbind();
  page.transform().SetParent(objectPoolHolder, false);
}

}  // namespace VarnelCommon::Shop
