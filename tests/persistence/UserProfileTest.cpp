/*
 * Exercises the user profile model over a real data container: wallet changes, inventory
 * additions, equipped items, and the events each of them raises. The model's changes land in the
 * container's UserInventory and UserData records, so the tests act through the model and check the
 * result through either side. The fixture's handlers log each event by name, which lets a test
 * assert both what was raised and how often. The last test leaves the records out to pin the
 * failure.
 */
#include "persistence/BaseUserProfileModel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "persistence/Currencies.h"
#include "tests/persistence/TestFolder.h"

namespace {

using VarnelCommon::SaveSystem::DataContainer;
using VarnelCommon::UserProfile::BaseUserProfileModel;
using VarnelCommon::UserProfile::Currencies;
using VarnelCommon::UserProfile::UserData;
using VarnelCommon::UserProfile::UserInventory;

class UserProfileTest : public ::testing::Test {
 protected:
  // The model is built after both records are registered, and the handlers are attached before any
  // test body runs, so events holds only what the test itself causes.
  UserProfileTest() : container(saves.Folder()) {
    container.RegisterSaveable(std::make_unique<UserInventory>())
        .RegisterSaveable(std::make_unique<UserData>());
    model.emplace(container);
    model->OnWalletUpdated.Add([this] { events.push_back("wallet"); });
    model->OnInventoryUpdated.Add([this] { events.push_back("inventory"); });
    model->OnDataUpdated.Add([this](const UserData& data) {
      events.push_back("data");
      updatedData = &data;
    });
  }

  const UserInventory& Inventory() { return container.GetData<UserInventory>(); }

  // Declaration order matters: the container is constructed from this folder and the model from
  // the container, and destruction runs in reverse.
  persistence_test::TestFolder saves;
  DataContainer container;
  std::optional<BaseUserProfileModel> model;
  std::vector<std::string> events;
  // Keeps the address handed to the handler, so a test can check identity and not just equal
  // contents.
  const UserData* updatedData = nullptr;
};

// Needs a fresh model, since the fixture has already added handlers of its own to the shared one.
TEST_F(UserProfileTest, EventsStartWithOneEmptyHandler) {
  BaseUserProfileModel fresh(container);
  EXPECT_EQ(fresh.OnDataUpdated.Count(), 1u);
  EXPECT_EQ(fresh.OnStatsUpdated.Count(), 1u);
  EXPECT_EQ(fresh.OnInventoryUpdated.Count(), 1u);
  EXPECT_EQ(fresh.OnWalletUpdated.Count(), 1u);
}

TEST_F(UserProfileTest, RefusedUpdateRaisesNothingButLeavesTheCurrencyAtZero) {
  EXPECT_EQ(model->GetCurrencyCount(Currencies::KEYS), 0.0);
  EXPECT_EQ(Inventory().InventoryItems().Count(), 0u);  // reading adds nothing
  EXPECT_FALSE(model->TryUpdateWallet(Currencies::KEYS, -1));
  EXPECT_TRUE(events.empty());
  // The refused update still left a keys entry at zero, and HasItem goes by the entry being
  // present, not by a positive count.
  EXPECT_TRUE(model->HasItem(Currencies::KEYS));
  EXPECT_EQ(model->GetCurrencyCount(Currencies::KEYS), 0.0);
}

TEST_F(UserProfileTest, WalletRefusesExactlyWhenTheBalanceWouldFallBelowZero) {
  struct Case {
    double balance;
    double amount;
    bool accepted;
    double after;
  };
  // Landing exactly on zero is accepted (10 - 10), while 10 - 10.5 would give -0.5 and is refused
  // with the balance unchanged. In the last row the 3 is lost to double precision, so the sum
  // equals 1e300.
  const Case cases[] = {
      {10, -10, true, 0}, {10, -10.5, false, 10},  {0, 5, true, 5},
      {0, -0.0, true, 0}, {3, 1e300, true, 1e300},
  };
  for (const Case& c : cases) {
    model->ResetWallet(Currencies::COINS);
    ASSERT_TRUE(model->TryUpdateWallet(Currencies::COINS, c.balance));
    // Funding the wallet raises an event of its own; clearing here leaves just those of the update
    // under test.
    events.clear();
    EXPECT_EQ(model->TryUpdateWallet(Currencies::COINS, c.amount), c.accepted)
        << c.balance << " " << c.amount;
    EXPECT_EQ(model->GetCurrencyCount(Currencies::COINS), c.after);
    EXPECT_EQ(events.size(), c.accepted ? 1u : 0u);
  }
}

TEST_F(UserProfileTest, PaymentThenPurchaseBothRaise) {
  EXPECT_TRUE(model->TryUpdateWallet(Currencies::COINS, 5));
  EXPECT_TRUE(model->TryUpdateWallet(Currencies::COINS, -5));
  EXPECT_EQ(model->GetCurrencyCount(Currencies::COINS), 0.0);
  EXPECT_EQ(events, (std::vector<std::string>{"wallet", "wallet"}));
}

// Unlike the wallet path, AddItem lets a count go negative: 0 - 2 = -2, then -2 + 3 = 1. Both
// calls raise the inventory event and not the wallet one.
TEST_F(UserProfileTest, AddItemIsNotRefusedBelowZero) {
  model->AddItem("hat_red", -2);
  EXPECT_EQ(Inventory().GetItemCount("hat_red"), -2.0);
  model->AddItem("hat_red", 3);
  EXPECT_EQ(Inventory().GetItemCount("hat_red"), 1.0);
  EXPECT_EQ(events, (std::vector<std::string>{"inventory", "inventory"}));
}

TEST_F(UserProfileTest, DefaultItemIsOwnedAndEquippedEverywhere) {
  EXPECT_TRUE(model->HasItem(BaseUserProfileModel::DEFAULT_ITEM_ID));
  EXPECT_FALSE(model->HasItem("hat_red"));
  // The default item counts as owned without any inventory entry, and asking about it adds none.
  EXPECT_EQ(Inventory().InventoryItems().Count(), 0u);
  EXPECT_EQ(model->GetEquippedItemId("hat"), "default_item");
  EXPECT_EQ(model->CurrentItemId(), "default_item");
}

TEST_F(UserProfileTest, EquippingRaisesDataUpdatedWithTheRecord) {
  model->EquipItem("current_item", "x");
  EXPECT_EQ(model->CurrentItemId(), "x");
  // The handler receives the container's own record, not a copy.
  EXPECT_EQ(updatedData, &container.GetData<UserData>());
  model->SetCurrentItemId("y");
  // SetCurrentItemId stores under the current item category, so the general lookup sees y while
  // hat still falls back to the default.
  EXPECT_EQ(model->GetEquippedItemId(BaseUserProfileModel::CURRENT_ITEM_CATEGORY), "y");
  EXPECT_EQ(model->GetEquippedItemId("hat"), "default_item");
  EXPECT_EQ(events, (std::vector<std::string>{"data", "data"}));
}

// Building the model without records succeeds; the error comes on first use, and its message names
// the record type that was not registered.
TEST(UserProfile, WithoutRecordsEveryOperationFailsWithTheContainersMessage) {
  persistence_test::TestFolder saves;
  DataContainer container(saves.Folder());
  BaseUserProfileModel model(container);
  try {
    model.GetCurrencyCount(Currencies::COINS);
    ADD_FAILURE() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "not found VarnelCommon.UserProfile.UserInventory in container");
  }
  EXPECT_THROW(model.EquipItem("hat", "x"), std::runtime_error);
}

}  // namespace
