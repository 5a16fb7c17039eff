/*
 * Fills the shop screen and turns taps, swipes and buttons into calls to the controller. Show
 * opens the controller, which answers by calling FillContentList; that rebuilds the pages from the
 * pool, and later taps run through SelectItem to the preview, the controller and the optional
 * listener. The page map, the ordered page list, the indicator's dots and the pager's pages
 * describe the same set, so they are filled and cleared together. Construct must run before the
 * view is shown, since the controller and the page pool come from there.
 */
#include "modules/shop/ShopView.h"

#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace VarnelCommon::Shop {

// Construct and Awake may run in either order: whichever comes first takes the default category,
// and isCategorySet_ keeps the other from overwriting a category chosen since.
void ShopView::Construct(ShopController& controller, ShopShowroomPage::ObjectPool& pagePool) {
  shopController = &controller;
  shopShowroomPagePool = &pagePool;
  if (!isCategorySet_) shopInventoryCategory_ = defaultShopInventoryCategory;
  isCategorySet_ = true;
}

ShopController& ShopView::Controller() const {
  if (shopController == nullptr)
    throw std::logic_error("ShopView '" + name() + "' has no controller (not injected)");
  return *shopController;
}

engine::ui::ScrollSnapPager& ShopView::Pager() const {
  if (scrollPager == nullptr) throw std::logic_error("ShopView '" + name() + "' has no scrollPager");
  return *scrollPager;
}

void ShopView::Awake() {
  PreviewDrawer();
  if (scrollPager != nullptr) scrollRect = scrollPager->scrollRect();
  if (!isCategorySet_) shopInventoryCategory_ = defaultShopInventoryCategory;
  isCategorySet_ = true;
}

// Creates the preview drawer from its template on first use and returns the same one afterwards,
// so callers need not wait for Awake.
ItemPreviewDrawer& ShopView::PreviewDrawer() {
  if (itemPreviewDrawer != nullptr) return *itemPreviewDrawer;
  if (itemPreviewDrawerTemplate == nullptr)
    throw std::logic_error("ShopView '" + name() + "' has no itemPreviewDrawerTemplate");
  engine::GameObject& made =
      engine().InstantiateInto(*itemPreviewDrawerTemplate, gameObject().scene(), nullptr, {});
  itemPreviewDrawer = made.GetComponentInChildren<ItemPreviewDrawer>(true);
  if (itemPreviewDrawer == nullptr)
    throw std::logic_error("ShopView '" + name() + "': the preview drawer template has no ItemPreviewDrawer");
  if (itemPreviewImage != nullptr && itemPreviewDrawer->previewCamera != nullptr)
    itemPreviewImage->sourceCamera = itemPreviewDrawer->previewCamera;
  return *itemPreviewDrawer;
}

void ShopView::Show() {
  // Opening comes first because it fills the list and sets the indicator to the selected good's
  // page, which SetPageImmediately then reads.
  Controller().Open(*this);
  gameObject().SetActive(true);
  if (!isShown_) Pager().onPageChanged.Add(this, &ShopView::OnPageChanged);
  isShown_ = true;
  Pager().SetPageImmediately(SelectedPage());
}

void ShopView::Hide() {
  if (isShown_) Pager().onPageChanged.Remove(this, &ShopView::OnPageChanged);
  isShown_ = false;
  RecycleShowroomPages();
  Controller().Close();
  PreviewDrawer().Invalidate();
  gameObject().SetActive(false);
}

// Gives the pages back and drops the view's pointers to them, including the selected element,
// which sits on one of those pages and must not be used after the despawn.
void ShopView::RecycleShowroomPages() {
  for (auto& [category, pages] : shopShowroomPages)
    for (ShopShowroomPage* page : pages) shopShowroomPagePool->Despawn(*page);
  if (pageIndicator != nullptr) pageIndicator->Clear();
  shopShowroomPages.clear();
  pagesInOrder_.clear();
  selectedShopListElement = nullptr;
  Pager().RemoveAllPages();
}

void ShopView::FillContentList(const CategorizedItems& categorizedShopItems, ShopItemPtr selectedItem) {
  if (shopShowroomPagePool == nullptr) throw std::logic_error("ShopView '" + name() + "' has no page pool");
  if (scrollRect == nullptr) scrollRect = Pager().scrollRect();
  PreviewDrawer().DrawPreview(selectedItem);
  RecycleShowroomPages();
  int selectedPage = 0;
  for (const CategoryGoods& category : categorizedShopItems) {
    // Starting at null gives each category a fresh page; a category without goods gets none.
    ShopShowroomPage* current = nullptr;
    for (const ShopItemPtr& good : category.goods) {
      bool isSelected = good == selectedItem;
      // A null answer from BoundedAddElement leads to a new page: with a limit of 6, eight goods
      // of one category make pages of 6 and 2.
      ShopListElement* element = current != nullptr ? current->BoundedAddElement(good, isSelected) : nullptr;
      if (element == nullptr) {
        if (pageIndicator != nullptr) pageIndicator->AddPage();
        ShopShowroomPage& page = shopShowroomPagePool->Spawn(Pager());
        BindShopElementEvents(page);
        element = &page.AddElement(good, isSelected);
        shopShowroomPages[good->CategoryId()].push_back(&page);
        pagesInOrder_.push_back(&page);
        current = &page;
      }
      if (isSelected) {
        selectedShopListElement = element;
        // The good's page is the last one added, so with three pages made so far the index is 2.
        selectedPage = static_cast<int>(pagesInOrder_.size()) - 1;
      }
    }
  }
  if (pageIndicator != nullptr) {
    pageIndicator->SelectPage(selectedPage);
    // A refill of the open view keeps the pager where it is; the dots go on showing that page.
    if (isShown_) pageIndicator->SelectPage(Pager().currentPage());
  }
  if (shopViewListener != nullptr) shopViewListener->OnShopInventoryUpdated();
}

void ShopView::BindShopElementEvents(ShopShowroomPage& page) {
  page.SelectItem.Add(this, &ShopView::ShopListElementOnSelectItem);
  page.OnBeginDragEvent.Add(LifetimeToken(), [this](engine::ui::PointerEventData& d) {
    if (scrollRect != nullptr) scrollRect->OnBeginDrag(d);
  });
  page.OnDragEvent.Add(LifetimeToken(), [this](engine::ui::PointerEventData& d) {
    if (scrollRect != nullptr) scrollRect->OnDrag(d);
  });
  page.OnEndDragEvent.Add(LifetimeToken(), [this](engine::ui::PointerEventData& d) {
    if (scrollRect != nullptr) scrollRect->OnEndDrag(d);
  });
}

void ShopView::SelectItem(ShopItemPtr item) {
  if (item == nullptr) return;
  auto found = shopShowroomPages.find(item->CategoryId());
  if (found == shopShowroomPages.end()) return;
  for (ShopShowroomPage* page : found->second) {
    if (ShopListElement* element = page->TryGet(*item)) {
      SelectItem(*element);
      return;
    }
  }
}

void ShopView::SelectItem(ShopListElement& element) {
  if (&element == selectedShopListElement) return;
  if (selectedShopListElement != nullptr) selectedShopListElement->Select(false);
  // The new selection is stored before the controller is told, so a call back for the same good
  // stops at the first test.
  selectedShopListElement = &element;
  element.Select(true);
  PreviewDrawer().DrawPreview(element.Item());
  Controller().OnItemSelected(element.Item());
  if (shopViewListener != nullptr)
    shopViewListener->OnSelectShopListElement(ShopInventoryCategory(), element);
}

void ShopView::OnInventoryCategorySelected(const std::string& inventoryCategoryId) {
  if (inventoryCategoryId == ShopInventoryCategory()) return;
  // Stored before the controller call, so ShopInventoryCategory already gives the new id if the
  // controller asks for it while refilling.
  shopInventoryCategory_ = inventoryCategoryId;
  isCategorySet_ = true;
  Controller().SelectInventoryCategory(inventoryCategoryId);
  if (shopViewListener != nullptr) shopViewListener->OnInventoryCategorySelected(inventoryCategoryId);
}

void ShopView::OnUnlockClicked() {
  if (selectedShopListElement == nullptr) throw std::logic_error("ShopView: no good is selected to unlock");
  Controller().UnlockItem(selectedShopListElement->Item());
}

void ShopView::OnUnlockRandomWithReward() {
  Controller().UnlockRandomWithReward();
}

void ShopView::OnPageChanged(int page) {
  // The indicator must move first: CurrentCategory reads the page from it, not from the argument.
  // The empty test below avoids the exception CurrentCategory throws when there are no pages.
  if (pageIndicator != nullptr) pageIndicator->SelectPage(page);
  if (shopViewListener != nullptr && !pagesInOrder_.empty())
    shopViewListener->OnPageChanged(page, CurrentCategory());
}

int ShopView::CurrentCategory() const {
  int page = SelectedPage();
  if (page < 0 || page >= static_cast<int>(pagesInOrder_.size()))
    throw std::out_of_range("ShopView: no showroom page " + std::to_string(page));
  return pagesInOrder_[static_cast<std::size_t>(page)]->CategoryId();
}

int ShopView::SelectedPage() const {
  return pageIndicator != nullptr ? pageIndicator->SelectedPage() : 0;
}

}  // namespace VarnelCommon::Shop
