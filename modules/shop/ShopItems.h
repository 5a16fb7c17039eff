// The shop's goods as the rest of the module sees them: how a good is unlocked, what it
// costs, its icon and 3D preview, and the authored records and settings objects of the
// catalogue. Depends on the engine's authored data and the profile's IInventoryItem only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/AuthoredData.h"
#include "engine/render/Sprite.h"
#include "persistence/IInventoryItem.h"

namespace VarnelCommon::Shop {

// How a good is unlocked; stored as a 32-bit integer.
enum class ShopCategory : std::int32_t { UnlockForCoins = 0, UnlockAsReward = 1, UnlockWithKeys = 2 };

class IShopInventoryItem : public UserProfile::IInventoryItem {
 public:
  // A ShopCategory value.
  virtual int CategoryId() const = 0;
  virtual int Cost() const = 0;
  // The wallet currency paid: "coins", "keys", "reward"...
  virtual std::string CurrencyType() const = 0;
};

class IPreviewableItem {
 public:
  virtual ~IPreviewableItem() = default;
  // The template of the good's 3D preview.
  virtual engine::TemplateRef PreviewTemplate() const = 0;
};

class IShopItem : public IShopInventoryItem, public IPreviewableItem {
 public:
  virtual std::shared_ptr<const engine::Sprite> Icon() const = 0;
  virtual bool IsLocked() const = 0;
};

// Goods are shared: views and elements keep the snapshot they show alive across rebuilds,
// and "the same good" means the same object.
using ShopItemPtr = std::shared_ptr<const IShopItem>;

// One authored good.
class ShopGoodData : public IShopItem {
 public:
  std::string inventoryId;
  ShopCategory category = ShopCategory::UnlockForCoins;
  std::int32_t cost = 0;
  bool isLocked = false;  // whether the good starts locked
  std::string currencyType;
  std::shared_ptr<const engine::Sprite> icon;
  engine::TemplateRef previewTemplate;

  std::string InventoryId() const override { return inventoryId; }
  int CategoryId() const override { return static_cast<int>(category); }
  int Cost() const override { return cost; }
  std::string CurrencyType() const override { return currencyType; }
  engine::TemplateRef PreviewTemplate() const override { return previewTemplate; }
  std::shared_ptr<const engine::Sprite> Icon() const override { return icon; }
  bool IsLocked() const override { return isLocked; }

  static void Describe(engine::FieldList<ShopGoodData>& f) {
    f.Add("inventoryId", &ShopGoodData::inventoryId)
        .Add("category", &ShopGoodData::category)
        .Add("cost", &ShopGoodData::cost)
        .Add("isLocked", &ShopGoodData::isLocked)
        .Add("currencyType", &ShopGoodData::currencyType)
        .Add("icon", &ShopGoodData::icon)
        .Add("previewTemplate", &ShopGoodData::previewTemplate);
  }
};

class IShopInventory {
 public:
  virtual ~IShopInventory() = default;
  // The inventory's item type, under which the profile equips one good.
  virtual const std::string& CategoryId() const = 0;
  virtual const std::vector<ShopGoodData>& Inventory() const = 0;
};

// One inventory (item type) of the catalogue, a settings object.
class ShopInventory : public engine::SettingsObject, public IShopInventory {
 public:
  std::string categoryId;
  std::vector<ShopGoodData> inventory;

  const std::string& CategoryId() const override { return categoryId; }
  const std::vector<ShopGoodData>& Inventory() const override { return inventory; }

  static void Describe(engine::FieldList<ShopInventory>& f) {
    f.Add("categoryId", &ShopInventory::categoryId).Add("inventory", &ShopInventory::inventory);
  }
};

// The whole catalogue, a settings object.
class ShopConfiguration : public engine::SettingsObject {
 public:
  std::int32_t maxItemsPerPage = 6;  // goods on one showroom page
  std::vector<ShopInventory*> Inventories;

  static void Describe(engine::FieldList<ShopConfiguration>& f) {
    f.Add("maxItemsPerPage", &ShopConfiguration::maxItemsPerPage)
        .Add("Inventories", &ShopConfiguration::Inventories);
  }
};

}  // namespace VarnelCommon::Shop
