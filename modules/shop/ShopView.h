// The shop screen: the goods of one inventory on swipeable showroom pages (a category's goods
// fill one or more pages of at most maxItemsPerPage), a dot per page, and the selected good as
// a 3D model. Pages and their elements come from pools and go back on every refill. Buttons
// and tabs call the actions; the controller fills the view.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/AuthoredData.h"
#include "engine/core/Component.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/ScrollSnapPager.h"
#include "modules/shop/ItemPreviewDrawer.h"
#include "modules/shop/PageIndicator.h"
#include "modules/shop/ShopController.h"
#include "modules/shop/ShopShowroomPage.h"
#include "modules/shop/ShopViewListener.h"

namespace VarnelCommon::Shop {

class ShopView : public engine::Component, public IShopContentView {
 public:
  void Construct(ShopController& controller, ShopShowroomPage::ObjectPool& pagePool);

  // Opens the controller (which fills the view), shows the view and follows the pager; the
  // pager turns to the page of the selected good.
  virtual void Show();
  // Returns every page to the pool, closes the controller, removes the preview model, hides.
  virtual void Hide();
  // Marks the page's dot and tells the listener.
  virtual void OnPageChanged(int page);

  // Actions for buttons and tabs.
  // Unlocks the selected good; throws std::logic_error when none is selected.
  void OnUnlockClicked();
  void OnUnlockRandomWithReward();
  void OnInventoryCategorySelected(const std::string& inventoryCategoryId);

  // Called by the controller.
  void FillContentList(const CategorizedItems& categorizedShopItems, ShopItemPtr selectedItem) override;
  void SelectItem(ShopItemPtr item) override;
  const std::string& ShopInventoryCategory() const override {
    return isCategorySet_ ? shopInventoryCategory_ : defaultShopInventoryCategory;
  }

  // The category of the goods on the page the indicator marks; throws std::out_of_range
  // when there is no such page.
  int CurrentCategory() const;
  int SelectedPage() const;
  ShopListElement* SelectedElement() const { return selectedShopListElement; }
  ItemPreviewDrawer& PreviewDrawer();
  // Pages per ShopCategory value, in creation order.
  const std::map<int, std::vector<ShopShowroomPage*>>& ShowroomPages() const { return shopShowroomPages; }
  ShopController& Controller() const;

  void Awake() override;

  static void Describe(engine::FieldList<ShopView>& f) {
    f.Add("itemPreviewDrawerTemplate", &ShopView::itemPreviewDrawerTemplate)
        .Add("scrollPager", &ShopView::scrollPager)
        .Add("pageIndicator", &ShopView::pageIndicator)
        .Add("defaultShopInventoryCategory", &ShopView::defaultShopInventoryCategory)
        .Add("shopViewListener", &ShopView::shopViewListener)
        .Add("itemPreviewImage", &ShopView::itemPreviewImage);
  }

  engine::TemplateRef itemPreviewDrawerTemplate;
  engine::ui::ScrollSnapPager* scrollPager = nullptr;
  PageIndicator* pageIndicator = nullptr;
  std::string defaultShopInventoryCategory;
  ShopViewListener* shopViewListener = nullptr;      // optional
  engine::ui::RawImage* itemPreviewImage = nullptr;  // optional: shows the preview drawer's camera

 private:
  void SelectItem(ShopListElement& element);
  void ShopListElementOnSelectItem(ShopListElement& element) { SelectItem(element); }
  void BindShopElementEvents(ShopShowroomPage& page);
  void RecycleShowroomPages();
  engine::ui::ScrollSnapPager& Pager() const;

  ItemPreviewDrawer* itemPreviewDrawer = nullptr;
  engine::ui::ScrollRect* scrollRect = nullptr;
  ShopController* shopController = nullptr;
  ShopListElement* selectedShopListElement = nullptr;
  std::map<int, std::vector<ShopShowroomPage*>> shopShowroomPages;
  std::vector<ShopShowroomPage*> pagesInOrder_;
  ShopShowroomPage::ObjectPool* shopShowroomPagePool = nullptr;
  std::string shopInventoryCategory_;
  bool isCategorySet_ = false;  // from defaultShopInventoryCategory at creation
  bool isShown_ = false;
};

}  // namespace VarnelCommon::Shop
