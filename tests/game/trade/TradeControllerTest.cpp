/*
 * Checks the price rules on their own, then the trade controller against a panel that only records
 * what it is asked. A controller test builds a Rig, calls Start to raise CreationFinished, and
 * plays the customer by invoking the panel's onTryTrade. The outcome is read from the recorded
 * panel calls, the player's money and the tween count. Invoking onUIDisabled plays the panel
 * having left, and TradeFinished is expected after that and not at the sale.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "app/base/SignalsController.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/NativeDataFolder.h"
#include "engine/tween/TweenManager.h"
#include "game/creation/controllers/DataController.h"
#include "game/trade/TradeController.h"
#include "game/trade/TradeRules.h"
#include "persistence/DataContainer.h"
#include "tests/support/TempFolder.h"
#include "ui/coins/CoinsSpawnerService.h"

namespace {

using Game::Controllers::DataController;
using Game::Controllers::SignalsController;
using Game::Controllers::TradeController;

// Records what the controller asks of the panel.
struct FakeView : Game::View::ITradeView {
  // The fake raises none of the panel's events itself, so a recorded hide leads nowhere until the
  // test invokes onUIDisabled.
  void Setup(int minValue, int maxValue) override { setups.push_back({minValue, maxValue}); }
  void MakeSadSmile(int index) override { sad.push_back(index); }
  void MakeAllActiveSmilesHappy() override { ++happy; }
  void EnableTradeUI(float delay) override { shows.push_back(delay); }
  void DisableTradeUI(float delay) override { hides.push_back(delay); }
  glm::vec3 SliderPosition() const override { return glm::vec3(0.0f); }

  std::vector<std::pair<int, int>> setups;
  std::vector<int> sad;
  int happy = 0;
  std::vector<float> shows;
  std::vector<float> hides;
};

engine::TemplateRef HatTemplate(int minPrice, int maxPrice, float maxPercent) {
  engine::Json objects = engine::Json::array();
  // The list under "components" has one brace level more than an object needs, which makes it a
  // list holding a single component.
  objects.push_back(
      {{"name", "Hat"},
       {"components",
        {{{"type", "HatView"},
          {"tradeData", {{"minPrice", minPrice}, {"maxPrice", maxPrice}, {"maxPercent", maxPercent}}}}}}});
  return std::make_shared<engine::Template>("Hat", "Hat.json", objects);
}

// One level whose hat sells between the given prices, the real data controller and hub, and
// the real coin spawner over a burst of no coins (its 0.8 s callback tween shows it ran).
struct Rig {
  // Members are built in the order they are declared below, not in the order of this list.
  // MakeSpawnerView already uses engine and tweens, folder takes its path from temp, and data and
  // trade take levels, hub and view, so moving a declaration can hand out an object that is not
  // built yet.
  Rig(int minPrice, int maxPrice, float maxPercent)
      : engine(MILLINER_SOURCE_DIR "/assets"),
        folder(temp.root().string()),
        container(folder),
        profile(container),
        spawnerView(MakeSpawnerView()),
        coins(spawnerView, profile, coinFactory),
        data(container, levels, hub),
        trade(view, hub, data, coins) {
    // The level must be in the list before GetCurrentLevelData asks for it at the end of this
    // constructor.
    levels.data.push_back({});
    levels.data.back().hatView = HatTemplate(minPrice, maxPrice, maxPercent);
    container.RegisterSaveable(std::make_unique<Game::Data::PlayerData>());
    data.Initialize();
    coins.Initialize();
    trade.Initialize();
    hub.onTradeFinished.Add([this] { ++tradeFinished; });
    hub.onLevelDataLoaded.Add([](int) {});
    // Start raises only the signal, so the current level, and with it the hat's prices, has to be
    // chosen here.
    data.GetCurrentLevelData();
  }
  void Start() { hub.InvokeSignal(Game::Controllers::SignalType::CreationFinished); }
  double Money() const { return data.CurrentPlayerData().MoneyCount; }

  // Runs in the middle of the member initialisation, so it may touch only members declared above
  // spawnerView. The log echo it switches off is turned on again in the destructor.
  UI::Coins::CoinsSpawnerView& MakeSpawnerView() {
    engine::Log::SetEchoToStderr(false);
    engine.SetTweens(&tweens);
    auto& spawner = engine.CreateObject("Coins", &engine.scenes().persistentScene())
                        .AddComponent<UI::Coins::CoinsSpawnerView>();
    // With no coins a burst leaves just its callback tween, so the tween count rises by one for
    // each burst.
    spawner.spawnCount = 0;
    return spawner;
  }
  ~Rig() {
    // The destructor's body runs before the members are destroyed, so the engine shuts down while
    // the services and the view still exist.
    engine.Shutdown();
    engine::Log::SetEchoToStderr(true);
  }
  // No test here runs a frame, so a started tween stays active and this equals the number of
  // bursts so far.
  int FlyOuts() const { return tweens.ActiveCount(); }

  // Declared before the engine, which is given a pointer to it, so that it is destroyed after the
  // engine.
  engine::tween::TweenManager tweens;
  engine::Engine engine;
  test_support::TempFolder temp{"trade"};
  engine::NativeDataFolder folder;
  VarnelCommon::SaveSystem::DataContainer container;
  VarnelCommon::UserProfile::BaseUserProfileModel profile;
  UI::Coins::UICoinView::Factory coinFactory;
  UI::Coins::CoinsSpawnerView& spawnerView;
  UI::Coins::CoinsSpawnerService coins;
  Game::Data::LevelsData levels;
  SignalsController hub;
  FakeView view;
  DataController data;
  TradeController trade;
  int tradeFinished = 0;
};

TEST(TradeLimit, LiesTheFractionOfTheWayTruncated) {
  struct Case {
    int minPrice, maxPrice;
    float maxPercent;
    int limit;
  };
  // From 12 to 40 the span is 28, and 0.99 of it is 27.72, so the limit is 39.72 cut to 39. Equal
  // prices have an empty span, and the fraction then changes nothing.
  const Case cases[] = {
      {10, 20, 0.55f, 15},  // 15.5 truncated
      {10, 20, 0.0f, 10},  {10, 20, 1.0f, 20}, {0, 7, 0.5f, 3}, {100, 100, 0.5f, 100}, {12, 40, 0.99f, 39},
  };
  for (const Case& c : cases) {
    Game::Data::TradeData d{c.minPrice, c.maxPrice, c.maxPercent};
    EXPECT_EQ(Game::Trade::TradeLimit(d), c.limit)
        << c.minPrice << ".." << c.maxPrice << " at " << c.maxPercent;
  }
}

// Prices at the ends of the int range: the span is taken wide and the limit stops at the
// range's end; fractional prices truncate towards zero and stop there too.
TEST(TradeLimit, PricesAtTheEndsOfTheIntRangeStayInIt) {
  constexpr int MAX = std::numeric_limits<int>::max();
  constexpr int MIN = std::numeric_limits<int>::min();
  struct Case {
    int minPrice, maxPrice;
    float maxPercent;
    int limit;
  };
  // MIN to MAX spans 4294967295, too much for an int. Halfway between MAX - 10 and MAX lies
  // 2147483642, but floats just below 2147483648 are 128 apart, so in float it rounds up to
  // 2147483648 and is held at MAX.
  const Case cases[] = {
      {MIN, MAX, 1.0f, MAX}, {MIN, MAX, 0.0f, MIN},      {MIN, MAX, 0.5f, 0},
      {MAX, MAX, 1.0f, MAX}, {MAX - 10, MAX, 0.5f, MAX}, {MIN, MIN, 0.5f, MIN},
  };
  for (const Case& c : cases) {
    Game::Data::TradeData d{c.minPrice, c.maxPrice, c.maxPercent};
    EXPECT_EQ(Game::Trade::TradeLimit(d), c.limit)
        << c.minPrice << ".." << c.maxPrice << " at " << c.maxPercent;
  }
  // 2147483520 is the largest float that still fits an int, so it passes unchanged. Converting a
  // larger float, an infinity or a NaN straight to int is undefined in C++, so these need results
  // of their own.
  const std::pair<float, int> prices[] = {{3.9f, 3},
                                          {-3.9f, -3},
                                          {2147483520.0f, 2147483520},
                                          {1e10f, MAX},
                                          {-1e10f, MIN},
                                          {std::numeric_limits<float>::infinity(), MAX},
                                          {std::numeric_limits<float>::quiet_NaN(), 0}};
  for (const auto& [value, price] : prices) EXPECT_EQ(Game::Trade::WholePrice(value), price) << value;
}

TEST(TradeRules, ReadsThePricesFromTheHatTemplate) {
  const Game::Data::TradeData d = Game::Trade::ReadHatTradeData(*HatTemplate(10, 20, 0.55f));
  EXPECT_EQ(d.minPrice, 10);
  EXPECT_EQ(d.maxPrice, 20);
  EXPECT_FLOAT_EQ(d.maxPercent, 0.55f);
  // A template without objects gives a price of 0 and no error.
  engine::Template none("Empty", "Empty.json", engine::Json::array());
  EXPECT_EQ(Game::Trade::ReadHatTradeData(none).maxPrice, 0);
}

TEST(Trade, CreationFinishedSetsUpThePanelAndShowsItLater) {
  Rig rig(10, 20, 0.55f);
  rig.Start();
  ASSERT_EQ(rig.view.setups.size(), 1u);
  // The outer parentheses keep the macro from splitting its arguments at the commas inside the
  // pair.
  EXPECT_EQ(rig.view.setups[0], (std::pair<int, int>{10, 20}));
  EXPECT_EQ(rig.view.shows, std::vector<float>{1.5f});
  EXPECT_EQ(rig.trade.CurrentChance(), 3);
  EXPECT_TRUE(rig.view.hides.empty());
}

TEST(Trade, OfferAtOrBelowTheLimitIsPaidInFull) {
  // With a limit of 15 these are the limit itself, the minimum and a price between. Each offer
  // gets a new Rig, so the money starts from 0 every time.
  for (int offer : {15, 10, 12}) {
    Rig rig(10, 20, 0.55f);
    rig.Start();
    rig.view.onTryTrade.Invoke(offer);
    EXPECT_EQ(rig.Money(), offer);
    EXPECT_EQ(rig.view.happy, 1);
    EXPECT_TRUE(rig.view.sad.empty());
    EXPECT_EQ(rig.view.hides, std::vector<float>{1.0f});
    EXPECT_EQ(rig.tradeFinished, 0) << "TradeFinished waits for the panel to leave";
    rig.view.onUIDisabled.Invoke();
    EXPECT_EQ(rig.tradeFinished, 1);
  }
}

// The payment near the int limit leaves the coins at the limit.
TEST(Trade, SaleThatWouldPassTheIntLimitStopsTheCoinsThere) {
  constexpr int MAX = std::numeric_limits<int>::max();
  Rig rig(MAX - 10, MAX, 1.0f);
  // Five below the limit, so a payment of MAX goes far past it.
  rig.data.CurrentPlayerData().MoneyCount = MAX - 5;
  rig.Start();
  rig.view.onTryTrade.Invoke(MAX);
  EXPECT_EQ(rig.view.happy, 1) << "the highest price is within the limit";
  EXPECT_EQ(rig.data.CurrentPlayerData().MoneyCount, MAX);
}

// Paying is the fly-out, then the money, then the panel's leaving, for a sale and for the
// minimum paid after three refusals.
TEST(Trade, PaymentStartsTheFlyOutThenAddsTheMoneyThenFinishes) {
  // The first list sells at once, as 14 is under the limit of 15. The second is refused three
  // times and ends in the minimum payment.
  for (const std::vector<int>& offers : {std::vector<int>{14}, std::vector<int>{20, 19, 18}}) {
    Rig rig(10, 20, 0.55f);
    std::vector<std::string> order;
    // The handler notes, at the moment the money changes, how many bursts and hides have already
    // happened. One burst and no hide place the money between the two.
    rig.data.onMoneyUpdate.Add([&](double) {
      order.push_back("money after " + std::to_string(rig.FlyOuts()) + " fly-out(s), " +
                      std::to_string(rig.view.hides.size()) + " finish(es)");
    });
    rig.Start();
    for (int offer : offers) rig.view.onTryTrade.Invoke(offer);
    // A single entry also shows that refusals send no money update.
    EXPECT_EQ(order, std::vector<std::string>{"money after 1 fly-out(s), 0 finish(es)"});
    EXPECT_EQ(rig.FlyOuts(), 1) << "one burst per sale";
    EXPECT_EQ(rig.view.hides.size(), 1u);
  }
}

TEST(Trade, MinimumPriceIsAcceptedEvenWithZeroPercent) {
  Rig rig(10, 20, 0.0f);
  rig.Start();
  // At zero percent the limit is 10 + 0 = 10, so 11 is already refused, and the second chance then
  // sells at 10.
  rig.view.onTryTrade.Invoke(11);
  EXPECT_EQ(rig.Money(), 0);
  rig.view.onTryTrade.Invoke(10);
  EXPECT_EQ(rig.Money(), 10);
}

TEST(Trade, RefusalWithChancesLeftChangesNoMoneyAndKeepsThePanel) {
  Rig rig(10, 20, 0.55f);
  rig.Start();
  rig.view.onTryTrade.Invoke(16);
  EXPECT_EQ(rig.Money(), 0);
  // The sad face's index is the number of chances left after the refusal, here 3 - 1 = 2.
  EXPECT_EQ(rig.view.sad, std::vector<int>{2});
  EXPECT_EQ(rig.trade.CurrentChance(), 2);
  EXPECT_TRUE(rig.view.hides.empty());
  EXPECT_EQ(rig.view.happy, 0);
  rig.view.onTryTrade.Invoke(14);  // a later fair offer still sells
  EXPECT_EQ(rig.Money(), 14);
}

TEST(Trade, ThreeRefusalsPayTheMinimumWithThreeSadFaces) {
  Rig rig(10, 20, 0.55f);
  rig.Start();
  for (int offer : {20, 17, 16}) rig.view.onTryTrade.Invoke(offer);
  EXPECT_EQ(rig.view.sad, (std::vector<int>{2, 1, 0}));
  EXPECT_EQ(rig.view.happy, 0) << "the last refusal shows no happy reaction";
  // The third refusal pays the minimum of 10, not the 16 last offered.
  EXPECT_EQ(rig.Money(), 10);
  EXPECT_EQ(rig.view.hides, std::vector<float>{1.0f});
}

TEST(Trade, OffersAfterTheSaleAreIgnoredUntilTheNextHat) {
  Rig rig(10, 20, 0.55f);
  rig.Start();
  rig.view.onTryTrade.Invoke(15);
  rig.view.onTryTrade.Invoke(15);  // a second tap while the panel leaves
  // Over the limit, so in an open trade it would turn a face sad; none may change here.
  rig.view.onTryTrade.Invoke(19);
  EXPECT_EQ(rig.Money(), 15);
  EXPECT_TRUE(rig.view.sad.empty());
  EXPECT_EQ(rig.view.hides.size(), 1u);
  rig.view.onUIDisabled.Invoke();
  rig.Start();  // the next customer gets three chances again
  EXPECT_EQ(rig.trade.CurrentChance(), 3);
  rig.view.onTryTrade.Invoke(12);
  // 15 from the first sale plus 12 from this one.
  EXPECT_EQ(rig.Money(), 27);
  // Still 1, since the second panel has not reported that it left.
  EXPECT_EQ(rig.tradeFinished, 1);
}

TEST(Trade, OffersBeforeAnyTradeAreIgnored) {
  Rig rig(10, 20, 0.55f);
  // The price would sell and the level is already loaded, so only the missing CreationFinished
  // keeps this offer from counting.
  rig.view.onTryTrade.Invoke(12);
  EXPECT_EQ(rig.Money(), 0);
  EXPECT_EQ(rig.view.happy, 0);
}

}  // namespace
