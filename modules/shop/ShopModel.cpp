/*
 * Turns the authored goods of one inventory into snapshots carrying the profile's lock state, and
 * has the profile equip the good selected. LoadCategoryInventory picks the inventory and
 * LoadInventory does the rebuild, called from there or by the profile's update event once
 * Initialize has subscribed. Each rebuild makes new objects for the same goods, so pointers kept
 * from an earlier one no longer match; across rebuilds, compare InventoryId instead.
 */
#include "modules/shop/ShopModel.h"

#include <stdexcept>
#include <utility>

namespace VarnelCommon::Shop {

// A snapshot of an authored good with its lock state as the profile has it now.
class ShopModel::InventoryGood : public IShopItem {
 public:
  // Copies the authored fields and fixes the lock state for good: an unlock shows up in the next
  // rebuild's object, not in this one.
  InventoryGood(const ShopGoodData& good, bool isLocked)
      : inventoryId_(good.InventoryId()),
        categoryId_(good.CategoryId()),
        cost_(good.Cost()),
        currencyType_(good.CurrencyType()),
        icon_(good.Icon()),
        previewTemplate_(good.PreviewTemplate()),
        isLocked_(isLocked) {}

  std::string InventoryId() const override { return inventoryId_; }
  int CategoryId() const override { return categoryId_; }
  int Cost() const override { return cost_; }
  std::string CurrencyType() const override { return currencyType_; }
  std::shared_ptr<const engine::Sprite> Icon() const override { return icon_; }
  engine::TemplateRef PreviewTemplate() const override { return previewTemplate_; }
  bool IsLocked() const override { return isLocked_; }

 private:
  std::string inventoryId_;
  int categoryId_;
  int cost_;
  std::string currencyType_;
  std::shared_ptr<const engine::Sprite> icon_;
  engine::TemplateRef previewTemplate_;
  bool isLocked_;
};

ShopModel::ShopModel(UserProfile::BaseUserProfileModel& profile, std::vector<IShopInventory*> inventories)
    : userProfileModel(profile), shopInventories(std::move(inventories)) {
  OnInventoryUpdated.Add([] {});
}

ShopModel::~ShopModel() {
  // The profile's event would otherwise keep a handler to a destroyed model.
  if (isFollowingProfile_) userProfileModel.OnInventoryUpdated.Remove(this, &ShopModel::LoadInventory);
}

void ShopModel::Initialize(const std::string& categoryInventoryId) {
  LoadCategoryInventory(categoryInventoryId);
  // Followed once however often it is opened, so one change is one rebuild.
  if (!isFollowingProfile_) userProfileModel.OnInventoryUpdated.Add(this, &ShopModel::LoadInventory);
  isFollowingProfile_ = true;
}

void ShopModel::Dispose() {
  OnInventoryUpdated = engine::Event<>();
  OnInventoryUpdated.Add([] {});
  userProfileModel.OnInventoryUpdated.Remove(this, &ShopModel::LoadInventory);
  // Cleared so that the next Initialize subscribes again.
  isFollowingProfile_ = false;
}

void ShopModel::LoadCategoryInventory(const std::string& inventoryCategoryId) {
  // An unset id equals no string, so the first request goes on to the search, even for an empty
  // id.
  if (currentInventoryCategoryId == inventoryCategoryId) return;
  for (IShopInventory* shopInventory : shopInventories) {
    if (shopInventory->CategoryId() != inventoryCategoryId) continue;
    // Both members are set before LoadInventory, which raises OnInventoryUpdated: a listener
    // calling SelectedItem reads the new id. They change only on a match, so an unknown id throws
    // with the former selection intact.
    currentInventoryCategoryId = inventoryCategoryId;
    currentShopInventory = &shopInventory->Inventory();
    LoadInventory();
    return;
  }
  throw std::out_of_range("no shop inventory '" + inventoryCategoryId + "'");
}

void ShopModel::LoadInventory() {
  categorizedInventory.clear();
  std::vector<ShopItemPtr> goods;
  CategorizedItems byCategory;
  if (currentShopInventory != nullptr) {
    for (const ShopGoodData& authored : *currentShopInventory) {
      // Owning a good overrides its authored lock; a good authored as unlocked stays so whether or
      // not it is owned.
      bool isLocked = authored.IsLocked() && !userProfileModel.HasItem(authored.InventoryId());
      auto good = std::make_shared<const InventoryGood>(authored, isLocked);
      // Goods of categories 0, 2, 0 give two groups: 0 with the first and third good, then 2 with
      // the second.
      CategoryGoods* group = nullptr;
      for (CategoryGoods& existing : byCategory)
        if (existing.categoryId == good->CategoryId()) group = &existing;
      if (group == nullptr) group = &byCategory.emplace_back(CategoryGoods{good->CategoryId(), {}});
      // Copied here before the move below; the other way round the group would get a null pointer.
      group->goods.push_back(good);
      goods.push_back(std::move(good));
    }
  }
  inventory = std::move(goods);
  categorizedInventory = std::move(byCategory);
  OnInventoryUpdated.Invoke();
}

ShopItemPtr ShopModel::SelectedItem() const {
  if (!currentInventoryCategoryId) return nullptr;
  std::string equipped = userProfileModel.GetEquippedItemId(*currentInventoryCategoryId);
  for (const ShopItemPtr& good : inventory)
    if (good->InventoryId() == equipped) return good;
  return nullptr;
}

void ShopModel::SetSelectedItem(ShopItemPtr value) {
  // Compares objects, not ids, so a good picked while locked can be picked again after its unlock:
  // the rebuild has given it a new snapshot.
  if (value == selectedShopItem) return;
  selectedShopItem = value;
  if (value == nullptr || value->IsLocked()) return;
  // An unlocked good that the profile doesn't own is remembered but not equipped.
  if (userProfileModel.HasItem(value->InventoryId()) && currentInventoryCategoryId)
    userProfileModel.EquipItem(*currentInventoryCategoryId, value->InventoryId());
}

std::vector<ShopItemPtr> ShopModel::LockedForRewardItems() const {
  std::vector<ShopItemPtr> locked;
  for (const ShopItemPtr& good : inventory)
    if (good->CategoryId() == static_cast<int>(ShopCategory::UnlockAsReward) && good->IsLocked())
      locked.push_back(good);
  return locked;
}

// The reference points into categorizedInventory and is good only until the next rebuild.
const std::vector<ShopItemPtr>& ShopModel::GetCategoryItems(int category) const {
  for (const CategoryGoods& group : categorizedInventory)
    if (group.categoryId == category) return group.goods;
  throw std::out_of_range("no shop goods of category " + std::to_string(category));
}

}  // namespace VarnelCommon::Shop
