// The shop model over a real profile: lock state from the authored flag and the player's
// items, grouping by category in authored order, rebuilds only for a new inventory or a
// change of the player's items, selection and equipping per item type, and the errors.
#include "modules/shop/ShopModel.h"

#include "tests/modules/shop/ShopFixture.h"

namespace shop_test {
namespace {

class ShopModelTest : public ::testing::Test, public ProfileRig {
 protected:
  ShopModelTest()
      : hats(Inventory("hat", {Good("fedora", ShopCategory::UnlockForCoins, 50, "coins"),
                               Good("bowler", ShopCategory::UnlockAsReward, 0, "reward"),
                               Good("boater", ShopCategory::UnlockForCoins, 80, "coins"),
                               Good("free", ShopCategory::UnlockForCoins, 10, "coins", false),
                               Good("witch", ShopCategory::UnlockWithKeys, 2, "keys"),
                               Good("cowboy", ShopCategory::UnlockAsReward, 0, "reward")})),
        ribbons(Inventory("ribbon", {Good("red", ShopCategory::UnlockForCoins, 5, "coins")})),
        model(profile, {&hats, &ribbons}) {
    model.OnInventoryUpdated.Add([this] { ++rebuilds; });
  }
  std::vector<std::string> Ids(const std::vector<ShopItemPtr>& goods) const {
    std::vector<std::string> ids;
    for (const ShopItemPtr& good : goods) ids.push_back(good->InventoryId());
    return ids;
  }
  ShopItemPtr Find(const std::string& id) const {
    for (const ShopItemPtr& good : model.inventory)
      if (good->InventoryId() == id) return good;
    return nullptr;
  }

  ShopInventory hats, ribbons;
  ShopModel model;
  int rebuilds = 0;
};

TEST_F(ShopModelTest, LockStateComesFromTheAuthoredFlagAndThePlayersItems) {
  profile.AddItem("boater", 1);  // bought before
  profile.AddItem("free", 1);
  model.Initialize("hat");
  struct Case {
    const char* id;
    bool isLocked;
  };
  const Case cases[] = {{"fedora", true}, {"boater", false}, {"free", false}, {"witch", true}};
  for (const Case& c : cases) EXPECT_EQ(Find(c.id)->IsLocked(), c.isLocked) << c.id;
  // An authored-unlocked good is never locked, owned or not.
  model.Dispose();
  ProfileRig fresh;
  ShopModel other(fresh.profile, {&hats});
  other.Initialize("hat");
  EXPECT_FALSE(other.inventory[3]->IsLocked());
  // Snapshots copy the authored good.
  EXPECT_EQ(Find("witch")->Cost(), 2);
  EXPECT_EQ(Find("witch")->CurrencyType(), "keys");
  EXPECT_EQ(Find("witch")->CategoryId(), 2);
}

TEST_F(ShopModelTest, GroupsByCategoryInAuthoredOrder) {
  model.Initialize("hat");
  EXPECT_EQ(Ids(model.inventory),
            (std::vector<std::string>{"fedora", "bowler", "boater", "free", "witch", "cowboy"}));
  ASSERT_EQ(model.categorizedInventory.size(), 3u);
  EXPECT_EQ(model.categorizedInventory[0].categoryId, 0);
  EXPECT_EQ(Ids(model.categorizedInventory[0].goods), (std::vector<std::string>{"fedora", "boater", "free"}));
  EXPECT_EQ(model.categorizedInventory[1].categoryId, 1);
  EXPECT_EQ(Ids(model.GetCategoryItems(1)), (std::vector<std::string>{"bowler", "cowboy"}));
  EXPECT_EQ(model.GetCategoryItems(2)[0], model.inventory[4]);  // the same snapshot in both
  EXPECT_EQ(Ids(model.LockedForRewardItems()), (std::vector<std::string>{"bowler", "cowboy"}));

  model.LoadCategoryInventory("ribbon");
  EXPECT_THROW(model.GetCategoryItems(1), std::out_of_range);
  EXPECT_THROW(model.LoadCategoryInventory("cape"), std::out_of_range);
  EXPECT_EQ(*model.currentInventoryCategoryId, "ribbon");  // a failed load keeps the last one
}

TEST_F(ShopModelTest, RebuildsForANewInventoryOrAChangeOfThePlayersItemsOnly) {
  model.Initialize("hat");
  EXPECT_EQ(rebuilds, 1);
  model.LoadCategoryInventory("hat");  // the same one: nothing
  model.Initialize("hat");             // a second open on the same id: no rebuild
  EXPECT_EQ(rebuilds, 1);
  ShopItemPtr before = Find("fedora");
  profile.AddItem("fedora", 1);
  EXPECT_EQ(rebuilds, 2);  // one change, one rebuild, however often it was opened
  EXPECT_FALSE(Find("fedora")->IsLocked());
  EXPECT_TRUE(before->IsLocked()) << "a snapshot does not change";
  EXPECT_TRUE(model.LockedForRewardItems().size() == 2);

  model.Dispose();
  int seen = 0;
  model.OnInventoryUpdated.Add([&] { ++seen; });
  profile.AddItem("bowler", 1);  // no longer followed
  EXPECT_EQ(seen, 0);
  model.LoadCategoryInventory("ribbon");
  EXPECT_EQ(seen, 1);
  EXPECT_EQ(rebuilds, 2) << "Dispose dropped the earlier subscribers";
}

TEST_F(ShopModelTest, SelectingEquipsOnlyOwnedUnlockedGoodsPerItemType) {
  model.Initialize("hat");
  EXPECT_EQ(model.SelectedItem(), nullptr);  // "default_item" is no good of the inventory
  ShopItemPtr fedora = Find("fedora");
  model.SetSelectedItem(fedora);  // locked: remembered, nothing equipped
  EXPECT_EQ(model.selectedShopItem, fedora);
  EXPECT_EQ(profile.GetEquippedItemId("hat"), BaseUserProfileModel::DEFAULT_ITEM_ID);

  profile.AddItem("boater", 1);
  model.SetSelectedItem(Find("boater"));
  EXPECT_EQ(profile.GetEquippedItemId("hat"), "boater");
  EXPECT_EQ(model.SelectedItem(), Find("boater"));
  EXPECT_EQ(profile.GetEquippedItemId("ribbon"), BaseUserProfileModel::DEFAULT_ITEM_ID);

  // An unlocked good the player does not own is not equipped either.
  model.SetSelectedItem(Find("free"));
  EXPECT_EQ(profile.GetEquippedItemId("hat"), "boater");

  // The same object again does nothing, even after the equipped good changed elsewhere.
  ShopItemPtr boater = Find("boater");
  model.SetSelectedItem(boater);
  profile.EquipItem("hat", "x");
  model.SetSelectedItem(boater);
  EXPECT_EQ(profile.GetEquippedItemId("hat"), "x");
}

}  // namespace
}  // namespace shop_test
