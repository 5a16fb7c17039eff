// The shop views in a scene built as the example's is, with the real installers, pools and
// pager: goods grouped into pages by category and maxItemsPerPage, one dot per page, the
// marks of an element, selection and its preview, swipes that start on a good, unlocking
// from the view, refills that reuse pooled pages and elements, and the page indicator.
#include <algorithm>

#include "engine/contexts/SceneBindings.h"
#include "engine/core/Template.h"
#include "engine/di/Context.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/ScrollSnapPager.h"
#include "engine/ui/ToggleGroup.h"
#include "modules/shop/ShopInstallers.h"
#include "modules/shop/ShopTypes.h"
#include "modules/shop/ShopView.h"
#include "tests/engine/ui/UiFixture.h"
#include "tests/modules/shop/ShopFixture.h"

namespace shop_test {
namespace {

using engine::Json;
using engine::RectTransform;

// The name also gives the template its path, so "Dot" becomes "Dot.json"; the objects come from
// the JSON text itself and not from a file of that path.
engine::TemplateRef MakeTemplate(const std::string& name, const char* objects) {
  return std::make_shared<engine::Template>(name, name + ".json", Json::parse(objects));
}

// Inherits the base's constructors, so it can be emplaced straight from a profile. It is the one
// unlock service the scene binds.
class CoinsService : public BaseUnlockWithSpendableService<std::int32_t> {
  using BaseUnlockWithSpendableService::BaseUnlockWithSpendableService;
};

// A 600x800 shop on an 800x600... screen of the UI fixture: pager viewport at (100, 100)
// of 600x400, elements 150x150 in rows of three.
class ShopViewTest : public engine::ui::testing::UiTest, public ProfileRig {
 protected:
  // Builds the scene from the outside in: the data first, then the widgets, then the installers,
  // and last the context, which connects them. The view stays inactive throughout; a test opens it
  // with Show or fills it by hand.
  ShopViewTest() {
    engine::RegisterRenderTypes(engine.types(), engine.resources());
    RegisterShopTypes(engine.types());
    engine.input().SetScreenSize({800, 600});
    configuration.maxItemsPerPage = 6;
    std::vector<ShopGoodData> goods;
    // Prices run from 10 to 16, so coins4 costs 14 and coins5 costs 15. Seven goods are one more
    // than maxItemsPerPage, which forces a second page of coin goods.
    for (int i = 0; i < 7; ++i)
      goods.push_back(Good("coins" + std::to_string(i), ShopCategory::UnlockForCoins, 10 + i, "coins"));
    goods.push_back(Good("reward0", ShopCategory::UnlockAsReward, 0, "reward"));
    goods.push_back(Good("keys0", ShopCategory::UnlockWithKeys, 2, "keys"));
    // Must run before the inventory is built from this vector. The ribbon good is made separately
    // and gets no preview template.
    for (ShopGoodData& good : goods) good.previewTemplate = previewTemplate;
    hats = Inventory("hat", goods);
    ribbons = Inventory("ribbon", {Good("ribbon0", ShopCategory::UnlockForCoins, 5, "coins")});
    // The configuration holds plain pointers to fixture members, so hats and ribbons must outlive
    // whatever reads them.
    configuration.Inventories = {&hats, &ribbons};

    RectTransform& canvas = NewCanvas("Canvas");
    RectTransform& viewRect = NewRect("ShopView", canvas, {0, 0}, {800, 600});
    RectTransform& viewport = NewImage("Viewport", viewRect, {100, 100}, {600, 400});
    RectTransform& content = NewRect("Content", viewport, {100, 100}, {10, 10});
    scroll = &viewport.gameObject().AddComponent<engine::ui::ScrollRect>();
    scroll->SetContent(&content);
    pager = &viewport.gameObject().AddComponent<engine::ui::ScrollSnapPager>();
    RectTransform& dots = NewRect("Dots", viewRect, {300, 50}, {200, 40});
    // The dots are toggles and belong to this group, which sits on the same object as the
    // indicator; the last test reads it from there.
    dots.gameObject().AddComponent<engine::ui::ToggleGroup>();
    indicator = &dots.gameObject().AddComponent<PageIndicator>();
    indicator->pageIndicatorTemplate = MakeTemplate("Dot", R"([{"id": "dot", "rect": {"sizeDelta": [20, 20]},
        "components": [{"type": "Image"}, {"type": "Toggle"}]}])");
    // Switched off before the installers are added. The same object carries both installers and
    // serves as the parent given to the pools.
    holder = &engine.CreateObject("Pool", nullptr, true);
    holder->SetActive(false);

    engine::GameObject& view = viewRect.gameObject();
    // Deactivated before the component is added, so its fields can be set and its dependencies
    // injected while it is hidden.
    view.SetActive(false);
    shopView = &view.AddComponent<ShopView>();
    shopView->scrollPager = pager;
    shopView->pageIndicator = indicator;
    shopView->defaultShopInventoryCategory = "hat";
    shopView->shopViewListener = &view.AddComponent<ShopViewListener>();
    // Component fields name other objects of the template by id: "Root" points at the object
    // "root". Its layer 5 is what the preview model is later expected to have.
    shopView->itemPreviewDrawerTemplate = MakeTemplate("Stage", R"([
        {"id": "stage", "name": "Stage", "components": [{"type": "ItemPreviewDrawer", "Root": "root"}]},
        {"id": "root", "name": "Root", "parent": "stage", "layer": 5}])");

    auto& settings = holder->AddComponent<ShopSettingsInstaller>();
    settings.shopConfiguration = &configuration;
    auto& dependencies = holder->AddComponent<ShopDependencyInstaller>();
    dependencies.objectPoolHolder = &holder->transform();
    // Deliberately below what the hats need: they take four pages and nine elements, so both pools
    // have to grow during the first fill.
    dependencies.shopShowroomPagePoolInitSize = 2;
    dependencies.shopListElementPoolInitSize = 4;
    // A step between neighbours is 150 + 20 = 170 in both directions. Six goods make two rows, 20
    // + 150 + 20 + 150 = 340 high, which fits the viewport's 400.
    dependencies.shopShowroomPageTemplate =
        MakeTemplate("Page", R"([{"id": "page", "name": "Page", "rect": {},
        "components": [{"type": "ShopShowroomPage", "columns": 3, "cellSize": [150, 150], "spacing": [20, 20], "top": 20}]}])");
    // The lock, the price and the mark are child objects, so tests can read each one's active
    // state. The icon refers to the element itself, whose Image it uses.
    dependencies.shopListElementTemplate = MakeTemplate("Element", R"([
        {"id": "element", "name": "Element", "rect": {}, "components": [{"type": "Image"},
          {"type": "ShopListElement", "lockState": "lock", "priceHolder": "price", "selection": "mark", "itemIcon": "element"}]},
        {"id": "lock", "name": "Lock", "parent": "element", "rect": {}},
        {"id": "price", "name": "Price", "parent": "element", "rect": {}},
        {"id": "mark", "name": "Mark", "parent": "element", "rect": {}}])");

    // The instances the installers' bindings may ask for are bound first, and the unlock service
    // before Start. Resolving and injecting wait until the context has started.
    context.Bind<engine::Engine>().FromInstance(engine);
    context.Bind<engine::Scene>().FromInstance(*holder->scene());
    context.Bind<BaseUserProfileModel>().FromInstance(profile);
    context.Install(settings, dependencies);
    coins.emplace(profile);
    context.Bind<IUnlockService>().FromInstance(*coins);
    context.Start();
    // The view was added to the scene by hand, not made by the context, so it has to be injected
    // explicitly.
    context.Inject(*shopView);
    // Kept to compare how many pages and elements exist with how many are in use.
    pool = &context.Resolve<ShopShowroomPage::ObjectPool>();
    elements = &context.Resolve<ShopListElement::Factory>().Pool();
  }
  // The destructor body runs before members and bases are destroyed, so the profile, the engine
  // and the coin service still exist while the context shuts down.
  ~ShopViewTest() override { context.Dispose(); }

  // Throws std::out_of_range for a category that has no pages in the current fill.
  const std::vector<ShopShowroomPage*>& Pages(ShopCategory category) {
    return shopView->ShowroomPages().at(static_cast<int>(category));
  }
  // Searches the pages shown now and throws when the id is not among them. Refills hand elements
  // back to the pool and out again, so tests look an element up anew instead of keeping the
  // reference.
  ShopListElement& Element(const std::string& id) {
    for (auto& [category, pages] : shopView->ShowroomPages())
      for (ShopShowroomPage* page : pages)
        for (ShopListElement* element : page->shopItemViews)
          if (element->Item()->InventoryId() == id) return *element;
    throw std::out_of_range(id);
  }
  // The cast is unchecked: the element's transform has to be a RectTransform, hence the "rect" in
  // the element template. The result is in the coordinates that Tap and Drag take.
  glm::vec2 Centre(const ShopListElement& element) {
    return static_cast<const RectTransform&>(element.transform()).worldRect().center();
  }
  // Lines of other levels are left out, so a test can compare the whole list and notice an extra
  // or missing message.
  std::vector<std::string> Infos() const {
    std::vector<std::string> out;
    for (const auto& line : log.Lines())
      if (line.level == engine::LogLevel::Info) out.push_back(line.text);
    return out;
  }
  // A released swipe needs several frames to snap to its page; 40 frames let the pager come to
  // rest before a test reads it.
  void Settle() {
    for (int i = 0; i < 40; ++i) Frame();
  }

  // Initialized in place because the constructor body already copies it into the goods.
  engine::TemplateRef previewTemplate =
      MakeTemplate("Preview", R"([{"id": "model", "name": "PreviewModel"}])");
  ShopInventory hats, ribbons;
  ShopConfiguration configuration;
  engine::ui::ScrollRect* scroll = nullptr;
  engine::ui::ScrollSnapPager* pager = nullptr;
  PageIndicator* indicator = nullptr;
  engine::GameObject* holder = nullptr;
  ShopView* shopView = nullptr;
  std::optional<CoinsService> coins;
  // Declared after the inventories, the configuration and the coin service, so it is destroyed
  // before them.
  engine::di::Context context{"Shop"};
  ShopShowroomPage::ObjectPool* pool = nullptr;
  engine::di::MemoryPool<ShopListElement, ShopItemPtr, engine::Transform*>* elements = nullptr;
};

TEST_F(ShopViewTest, GoodsFillPagesPerCategoryWithADotEach) {
  shopView->Show();
  Frame();
  // Seven coin goods on pages of six, and a new page for each further category.
  ASSERT_EQ(Pages(ShopCategory::UnlockForCoins).size(), 2u);
  EXPECT_EQ(Pages(ShopCategory::UnlockForCoins)[0]->shopItemViews.size(), 6u);
  EXPECT_EQ(Pages(ShopCategory::UnlockForCoins)[1]->shopItemViews.size(), 1u);
  EXPECT_EQ(Pages(ShopCategory::UnlockAsReward).size(), 1u);
  EXPECT_EQ(Pages(ShopCategory::UnlockWithKeys).size(), 1u);
  EXPECT_EQ(pager->pageCount(), 4);
  EXPECT_EQ(indicator->Count(), 4);
  // No selected good: dot 0, no element marked.
  EXPECT_EQ(shopView->SelectedPage(), 0);
  EXPECT_TRUE(indicator->Indicators()[0]->isOn());
  EXPECT_EQ(shopView->SelectedElement(), nullptr);
  EXPECT_FALSE(Element("coins0").selection->activeSelf());
  EXPECT_EQ(Infos().back(), "Shop Initialized");

  // Marks: the price only on locked coin goods, the lock on every locked good.
  profile.AddItem("coins1", 1);
  // The item was added while the shop was open, so the rows below read refilled elements, not
  // those of the first fill.
  struct Case {
    const char* id;
    bool lock, price;
  };
  // A locked coin good, an owned one, and a locked good of each other category, which shows the
  // lock but no price.
  const Case cases[] = {
      {"coins0", true, true}, {"coins1", false, false}, {"reward0", true, false}, {"keys0", true, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(Element(c.id).lockState->activeSelf(), c.lock) << c.id;
    EXPECT_EQ(Element(c.id).priceHolder->activeSelf(), c.price) << c.id;
  }
  // Elements sit in rows of three from the page's top.
  glm::vec2 first = Centre(Element("coins0")), fourth = Centre(Element("coins3"));
  // One column to the right is one step of 170. coins3 is the fourth good and opens the second
  // row; y grows upwards, so it lies 170 lower.
  EXPECT_NEAR(Centre(Element("coins1")).x - first.x, 170.0f, 1e-3f);
  EXPECT_NEAR(first.y - fourth.y, 170.0f, 1e-3f);
}

// Drives the model and the view directly instead of calling Show, to separate what a fill does
// from what opening the shop does.
TEST_F(ShopViewTest, TheSelectedGoodsPageMarksItsDotWithoutMovingThePager) {
  profile.AddItem("coins6", 1);
  profile.EquipItem("hat", "coins6");  // on the second page
  ShopModel& model = shopView->Controller().Model();
  model.Initialize("hat");
  shopView->FillContentList(model.categorizedInventory, model.SelectedItem());
  Frame();
  // coins6 is the seventh good, and index 6 with six goods to a page lands on page 1. The fill
  // turns the dot but leaves the pager on page 0.
  EXPECT_EQ(shopView->SelectedPage(), 1);
  EXPECT_TRUE(indicator->Indicators()[1]->isOn());
  EXPECT_FALSE(indicator->Indicators()[0]->isOn());
  EXPECT_EQ(pager->currentPage(), 0);
  EXPECT_EQ(shopView->SelectedElement(), &Element("coins6"));
  EXPECT_TRUE(Element("coins6").selection->activeSelf());
  ASSERT_NE(shopView->PreviewDrawer().CurrentView(), nullptr);
  EXPECT_EQ(shopView->PreviewDrawer().CurrentView()->layer(), 5);  // the stage's layer
  // Ends the initialization done by hand above, before Show opens the shop through its usual path.
  model.Dispose();
  // Opened for a person, the pager turns to that page.
  shopView->Show();
  EXPECT_EQ(pager->currentPage(), 1);
}

TEST_F(ShopViewTest, ClickingAGoodSelectsPreviewsAndEquipsItAndSwipesStartOnGoods) {
  profile.AddItem("coins2", 1);
  shopView->Show();
  Frame();
  // Drops the messages of opening, so that the exact list below holds just the two selections.
  log.Clear();
  Tap(Centre(Element("coins0")));
  EXPECT_EQ(shopView->SelectedElement(), &Element("coins0"));
  EXPECT_EQ(shopView->PreviewDrawer().CurrentItem(), Element("coins0").Item());
  // Clicking a locked good marks and previews it, but the profile keeps its default item equipped.
  EXPECT_EQ(profile.GetEquippedItemId("hat"), BaseUserProfileModel::DEFAULT_ITEM_ID);  // locked
  Tap(Centre(Element("coins2")));
  EXPECT_FALSE(Element("coins0").selection->activeSelf());
  EXPECT_TRUE(Element("coins2").selection->activeSelf());
  EXPECT_EQ(profile.GetEquippedItemId("hat"), "coins2");
  EXPECT_EQ(Infos(), (std::vector<std::string>{"Element selected cid:hat, iid:coins0",
                                               "Element selected cid:hat, iid:coins2"}));

  // A swipe that starts on a good turns the page and does not select it.
  log.Clear();
  // Moves 120 to the left in three steps, starting on an element, so the element must let the
  // scroll view have the gesture instead of taking it as a click.
  Drag(Centre(Element("coins4")), Centre(Element("coins4")) - glm::vec2(120, 0), 3);
  Settle();
  EXPECT_EQ(pager->currentPage(), 1);
  EXPECT_EQ(shopView->SelectedElement(), &Element("coins2"));
  EXPECT_EQ(indicator->SelectedPage(), 1);
  // Page 1 still shows coin goods, so the page number changes while the category stays 0.
  EXPECT_EQ(Infos(), std::vector<std::string>{"Page changed 1, category 0"});
  // A refill while open leaves the pager on its page and the dots with it, wherever the
  // equipped good is.
  profile.AddItem("coins6", 1);
  EXPECT_EQ(pager->currentPage(), 1);
  EXPECT_EQ(indicator->SelectedPage(), 1);
  // Page 2 is the first one past the two coin pages, so the reported category changes as well.
  pager->SetPageImmediately(2);
  EXPECT_EQ(Infos().back(), "Page changed 2, category 1");
}

TEST_F(ShopViewTest, UnlockingFromTheViewBuysSelectsAndRefillsFromThePools) {
  EXPECT_THROW(shopView->OnUnlockClicked(), std::logic_error);  // nothing selected
  profile.TryUpdateWallet("coins", 25);
  shopView->Show();
  Frame();
  // Taken after the first fill, when both pools have grown to what the hats need. A higher total
  // later would mean that a refill made new objects.
  std::size_t pages = pool->NumTotal(), made = elements->NumTotal();
  Tap(Centre(Element("coins5")));  // 15 coins
  shopView->OnUnlockClicked();
  EXPECT_TRUE(profile.HasItem("coins5"));
  // 25 - 15 = 10 coins are left, too few for coins4 at 14, which the second attempt relies on.
  EXPECT_EQ(profile.GetCurrencyCount("coins"), 10.0);
  EXPECT_FALSE(Element("coins5").lockState->activeSelf());  // the refilled page
  // The purchase refills the view, so the selection must end up on the element that now shows
  // coins5.
  EXPECT_EQ(shopView->SelectedElement(), &Element("coins5"));
  EXPECT_EQ(profile.GetEquippedItemId("hat"), "coins5");
  Tap(Centre(Element("coins4")));  // 14 coins: refused
  shopView->OnUnlockClicked();
  EXPECT_FALSE(profile.HasItem("coins4"));
  EXPECT_EQ(profile.GetCurrencyCount("coins"), 10.0);
  // Refills took pooled pages and elements: nothing new was made.
  EXPECT_EQ(pool->NumTotal(), pages);
  EXPECT_EQ(elements->NumTotal(), made);
  // Two coin pages, one reward page and one keys page; the dots match them one to one.
  EXPECT_EQ(pool->NumActive(), 4u);
  EXPECT_EQ(indicator->Indicators().size(), 4u);

  // Another inventory: the view refills with it; asking for the shown one does nothing.
  log.Clear();
  shopView->OnInventoryCategorySelected("hat");
  EXPECT_TRUE(Infos().empty());
  shopView->OnInventoryCategorySelected("ribbon");
  EXPECT_EQ(pager->pageCount(), 1);
  // The refill reports first and the category line follows it.
  EXPECT_EQ(Infos(), (std::vector<std::string>{"Shop Initialized", "Category selected ribbon"}));

  // Hidden: every page back in the pool, the preview model gone.
  shopView->Hide();
  EXPECT_EQ(pool->NumActive(), 0u);
  EXPECT_EQ(elements->NumActive(), 0u);
  EXPECT_EQ(shopView->PreviewDrawer().CurrentView(), nullptr);
  EXPECT_FALSE(shopView->gameObject().activeSelf());
}

// Works on the indicator alone, without opening the shop. Count() is the number of dots in use,
// Indicators() the dots that were made, including spare ones.
TEST_F(ShopViewTest, PageIndicatorReusesItsDotsAcrossRefills) {
  for (int i = 0; i < 3; ++i) indicator->AddPage();
  indicator->SelectPage(2);
  EXPECT_EQ(indicator->SelectedPage(), 2);
  indicator->SelectPage(3);  // at or past the count: nothing changes
  EXPECT_EQ(indicator->SelectedPage(), 2);
  EXPECT_TRUE(indicator->Indicators()[2]->isOn());
  // Takes the dots out of use but keeps them, and puts the selection back to 0.
  indicator->Clear();
  EXPECT_EQ(indicator->SelectedPage(), 0);
  EXPECT_EQ(indicator->Count(), 0);
  indicator->AddPage();
  indicator->AddPage();
  ASSERT_EQ(indicator->Indicators().size(), 3u);  // no new dot
  EXPECT_TRUE(indicator->Indicators()[1]->gameObject().activeSelf());
  EXPECT_FALSE(indicator->Indicators()[2]->gameObject().activeSelf());
  // This dot was on before Clear; a spare dot must not stay on. It has left the toggle group too,
  // which therefore counts two toggles and not three.
  EXPECT_FALSE(indicator->Indicators()[2]->isOn());
  EXPECT_EQ(indicator->GetComponent<engine::ui::ToggleGroup>()->toggles().size(), 2u);
  indicator->SelectPage(1);
  EXPECT_TRUE(indicator->Indicators()[1]->isOn());
  EXPECT_FALSE(indicator->Indicators()[0]->isOn());
}

}  // namespace
}  // namespace shop_test
