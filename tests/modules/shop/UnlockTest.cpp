// Unlocking: the manager asks the services in binding order and stops at the first that
// takes charge; the spendable and reward bases; the controller's unlock, random reward
// unlock and the way it fills its view.
#include "modules/shop/ShopController.h"
#include "modules/shop/UnlockManager.h"
#include "tests/modules/shop/ShopFixture.h"

namespace shop_test {
namespace {

// Moves the good into a shared, constant snapshot, the form in which the services and the manager
// take goods.
ShopItemPtr Item(ShopGoodData good) {
  return std::make_shared<const ShopGoodData>(std::move(good));
}

// Every answer an unlock gave, in order.
struct Answers {
  // One entry per call of a callback. A service that declines adds nothing, so the length shows
  // who answered as well as what.
  std::vector<bool> seen;
  UnlockCallback Callback() {
    // Captures this object by pointer, so it must outlive an answer that arrives later, as those
    // of the reward manager do.
    return [this](bool ok) { seen.push_back(ok); };
  }
};

// Despite its name it takes goods of other categories too: the tests below have it spend keys and
// the "reward" currency.
class CoinsService : public BaseUnlockWithSpendableService<std::int32_t> {
  using BaseUnlockWithSpendableService::BaseUnlockWithSpendableService;
};
// The same base with std::string as its type argument, which makes it decline the coin good
// offered below.
class TakesNothing : public BaseUnlockWithSpendableService<std::string> {
  using BaseUnlockWithSpendableService::BaseUnlockWithSpendableService;
};
class RewardService : public BaseUnlockWithRewardService {
  using BaseUnlockWithRewardService::BaseUnlockWithRewardService;
};

// The fake services of a test share one journal and add "name:item" to it when asked, so it shows
// who was asked and in what order.
class UnlockTest : public ::testing::Test, public ProfileRig {
 protected:
  std::vector<std::string> journal;
  Answers answers;
};

TEST_F(UnlockTest, ServicesAreAskedInOrderUntilOneTakesCharge) {
  // "later" would take coin goods as well, so its absence from the journal shows that the manager
  // stopped at "coins".
  FakeUnlockService keys("keys", "keys", journal), coins("coins", "coins", journal),
      later("later", "coins", journal);
  UnlockManager manager(profile, {&keys, &coins, &later});

  EXPECT_TRUE(
      manager.Unlock(Item(Good("fedora", ShopCategory::UnlockForCoins, 5, "coins")), answers.Callback()));
  EXPECT_EQ(journal, (std::vector<std::string>{"keys:fedora", "coins:fedora"}));
  coins.answer = false;  // took charge and failed: still the only one asked
  journal.clear();
  EXPECT_TRUE(
      manager.Unlock(Item(Good("boater", ShopCategory::UnlockForCoins, 5, "coins")), answers.Callback()));
  EXPECT_EQ(journal, (std::vector<std::string>{"keys:boater", "coins:boater"}));

  // Nobody's kind: false, answered false, nothing changed.
  journal.clear();
  EXPECT_FALSE(
      manager.Unlock(Item(Good("cape", ShopCategory::UnlockAsReward, 0, "reward")), answers.Callback()));
  // All three services were asked and each one declined.
  EXPECT_EQ(journal.size(), 3u);
  EXPECT_FALSE(profile.HasItem("cape"));
  // Owned already: true at once, no service asked.
  profile.AddItem("witch", 1);
  journal.clear();
  EXPECT_TRUE(
      manager.Unlock(Item(Good("witch", ShopCategory::UnlockWithKeys, 1, "keys")), answers.Callback()));
  EXPECT_TRUE(journal.empty());
  // In order: fedora, boater, cape, witch. Boater shows the difference between the two results:
  // Unlock returned true because a service took charge, while the callback got false because the
  // good was not unlocked.
  EXPECT_EQ(answers.seen, (std::vector<bool>{true, false, false, true}));
  EXPECT_TRUE(manager.IsLocked(*Item(Good("cape", ShopCategory::UnlockAsReward, 0, "reward"))));
  EXPECT_FALSE(manager.IsLocked(*Item(Good("witch", ShopCategory::UnlockWithKeys, 1, "keys"))));
}

TEST_F(UnlockTest, SpendingTheWholeBalanceSucceedsOneMoreFailsAndChangesNothing) {
  CoinsService coins(profile);
  TakesNothing nothing(profile);
  profile.TryUpdateWallet("coins", 50);
  // Declining means returning false without calling the callback; the list at the end has no entry
  // for it.
  EXPECT_FALSE(nothing.Unlock(Item(Good("a", ShopCategory::UnlockForCoins, 1, "coins")), answers.Callback()));

  // The price may equal the balance: 50 - 50 leaves 0 and the good is given.
  EXPECT_TRUE(coins.Unlock(Item(Good("a", ShopCategory::UnlockForCoins, 50, "coins")), answers.Callback()));
  EXPECT_EQ(profile.GetCurrencyCount("coins"), 0.0);
  EXPECT_TRUE(profile.HasItem("a"));
  profile.TryUpdateWallet("coins", 50);
  // 51 is more than the 50 in the wallet. The service still returns true, since it took charge,
  // and reports the failure through the callback alone.
  EXPECT_TRUE(coins.Unlock(Item(Good("b", ShopCategory::UnlockForCoins, 51, "coins")), answers.Callback()));
  EXPECT_EQ(profile.GetCurrencyCount("coins"), 50.0);
  EXPECT_FALSE(profile.HasItem("b"));
  // Keys goods spend keys: the currency is the good's own.
  profile.TryUpdateWallet("keys", 2);
  // An empty callback is allowed; the purchase goes through and nothing is recorded.
  EXPECT_TRUE(coins.Unlock(Item(Good("c", ShopCategory::UnlockWithKeys, 2, "keys")), {}));
  EXPECT_EQ(profile.GetCurrencyCount("keys"), 0.0);
  EXPECT_EQ(answers.seen, (std::vector<bool>{true, false}));
}

TEST_F(UnlockTest, RewardGoodsUnlockOnEveryAnswerOfTheRewardAndPassItOn) {
  FakeRewardManager rewards;
  RewardService service(profile, rewards);
  // A good of another category is declined without an answer and without asking the reward
  // manager.
  EXPECT_FALSE(service.Unlock(Item(Good("a", ShopCategory::UnlockForCoins, 5, "coins")), answers.Callback()));

  EXPECT_TRUE(
      service.Unlock(Item(Good("bowler", ShopCategory::UnlockAsReward, 0, "reward")), answers.Callback()));
  EXPECT_TRUE(answers.seen.empty()) << "answered when the reward manager answers";
  rewards.Answer(true);
  EXPECT_TRUE(profile.HasItem("bowler"));
  EXPECT_TRUE(
      service.Unlock(Item(Good("cowboy", ShopCategory::UnlockAsReward, 0, "reward")), answers.Callback()));
  rewards.Answer(false);  // not earned: the good is still given, the answer passed on
  EXPECT_TRUE(profile.HasItem("cowboy"));

  // With no reward available the service still takes charge, but it answers false at once, does
  // not ask the manager and does not give the good. This differs from a reward that was offered
  // and not earned.
  rewards.isAvailable = false;
  EXPECT_TRUE(
      service.Unlock(Item(Good("top", ShopCategory::UnlockAsReward, 0, "reward")), answers.Callback()));
  EXPECT_EQ(rewards.asked, 2);
  EXPECT_FALSE(profile.HasItem("top"));
  EXPECT_EQ(answers.seen, (std::vector<bool>{true, false, false}));
}

// Shows why the binding order matters: the spendable service does not look at the category, so it
// must come after the reward service for rewards to be offered.
TEST_F(UnlockTest, ASpendableServiceListedFirstAlsoTakesRewardGoods) {
  FakeRewardManager rewards;
  CoinsService coins(profile);
  RewardService reward(profile, rewards);
  UnlockManager spendableFirst(profile, {&coins, &reward});
  ShopItemPtr bowler = Item(Good("bowler", ShopCategory::UnlockAsReward, 1, "reward"));
  // The coin service takes charge and fails for want of currency. The manager then stops, so the
  // reward service gets no turn.
  spendableFirst.Unlock(bowler, answers.Callback());
  EXPECT_EQ(rewards.asked, 0);
  EXPECT_EQ(answers.seen, std::vector<bool>{false});  // no "reward" currency to spend
  profile.TryUpdateWallet("reward", 1);
  spendableFirst.Unlock(bowler, answers.Callback());
  EXPECT_TRUE(profile.HasItem("bowler"));
  EXPECT_EQ(profile.GetCurrencyCount("reward"), 0.0);

  // With the order reversed the same kind of good reaches the reward manager, whose count goes
  // from 0 to 1.
  UnlockManager rewardFirst(profile, {&reward, &coins});
  rewardFirst.Unlock(Item(Good("cowboy", ShopCategory::UnlockAsReward, 1, "reward")), {});
  EXPECT_EQ(rewards.asked, 1);
}

// A view that records what the controller tells it.
struct FakeView : IShopContentView {
  // The inventory the controller asks for on opening; it matches the one inventory of the fixture.
  std::string category = "hat";
  int fills = 0;
  // The selection passed with the last fill, kept apart from the SelectItem calls recorded below.
  ShopItemPtr filledSelection;
  std::vector<std::string> selected;
  const std::string& ShopInventoryCategory() const override { return category; }
  void FillContentList(const CategorizedItems&, ShopItemPtr selectedItem) override {
    ++fills;
    filledSelection = std::move(selectedItem);
  }
  void SelectItem(ShopItemPtr item) override { selected.push_back(item->InventoryId()); }
};

// Joins the real model, manager and controller with fake services and a fake view. The coin
// service comes first, so a reward good is offered to it before the reward service.
class ControllerTest : public UnlockTest {
 protected:
  ControllerTest()
      : hats(Inventory("hat", {Good("fedora", ShopCategory::UnlockForCoins, 5, "coins"),
                               Good("bowler", ShopCategory::UnlockAsReward, 0, "reward"),
                               Good("cowboy", ShopCategory::UnlockAsReward, 0, "reward")})),
        coinsService("coins", "coins", journal),
        rewardService("reward", "reward", journal),
        model(profile, {&hats}),
        manager(profile, {&coinsService, &rewardService}),
        controller(model, manager) {}
  // The order of these members matters: the model points at the inventory, the manager at the
  // services, and the controller refers to both, so each is built after what it uses.
  ShopInventory hats;
  FakeUnlockService coinsService, rewardService;
  ShopModel model;
  UnlockManager manager;
  ShopController controller;
  FakeView view;
};

TEST_F(ControllerTest, OpeningFillsTheViewAndEveryRebuildFillsItAgain) {
  profile.AddItem("fedora", 1);
  profile.EquipItem("hat", "fedora");
  controller.Open(view);
  EXPECT_EQ(view.fills, 1);
  EXPECT_EQ(view.filledSelection->InventoryId(), "fedora");
  controller.Close();
  controller.Open(view);  // the same inventory again: no rebuild, but the view is filled
  EXPECT_EQ(view.fills, 2);
  // A profile change while the shop is open rebuilds the model, and that fills the view a third
  // time. After Close the same kind of change no longer reaches it.
  profile.AddItem("bowler", 1);
  EXPECT_EQ(view.fills, 3);
  controller.Close();
  profile.AddItem("cowboy", 1);
  EXPECT_EQ(view.fills, 3);
}

TEST_F(ControllerTest, UnlockSelectsTheGoodOnSuccessAndSkipsUnlockedOnes) {
  controller.Open(view);
  // Without a good nothing happens: no service is asked and nothing is selected.
  controller.UnlockItem(nullptr);
  // Holds on to the snapshot from before the change; the rebuild replaces the good in the model,
  // not the object held here.
  ShopItemPtr fedora = model.inventory[0];
  profile.AddItem("fedora", 1);  // the shown snapshot is stale: unlocked now in the rebuild
  controller.UnlockItem(model.inventory[0]);
  EXPECT_TRUE(journal.empty()) << "an unlocked good asks nobody";
  // This snapshot still says locked, so the controller passes it on. The manager finds the good in
  // the profile and answers true without asking a service, and that success selects it.
  controller.UnlockItem(fedora);  // the stale locked snapshot: owned, answered at once
  EXPECT_EQ(view.selected, std::vector<std::string>{"fedora"});

  coinsService.answer = false;
  // The coin service declines reward goods, so its answer of false, set above, plays no part here.
  controller.UnlockItem(model.inventory[1]);  // the reward service takes it
  EXPECT_EQ(journal, (std::vector<std::string>{"coins:bowler", "reward:bowler"}));
  EXPECT_EQ(view.selected, (std::vector<std::string>{"fedora", "bowler"}));
}

TEST_F(ControllerTest, RandomRewardUnlockPicksALockedRewardGoodOrDoesNothing) {
  controller.Open(view);
  // A fixed seed makes the pick repeatable. The test accepts either reward good, since both are
  // locked and equally valid.
  controller.Random().seed(7);
  controller.UnlockRandomWithReward();
  ASSERT_EQ(view.selected.size(), 1u);
  EXPECT_TRUE(view.selected[0] == "bowler" || view.selected[0] == "cowboy");
  profile.AddItem("bowler", 1);
  profile.AddItem("cowboy", 1);
  journal.clear();
  // fedora is still locked, but it is a coin good and so not a candidate. With both reward goods
  // owned there is nothing to pick.
  controller.UnlockRandomWithReward();
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(view.selected.size(), 1u);
}

}  // namespace
}  // namespace shop_test
