// The price negotiation of one finished hat: starts on CreationFinished, judges each offer
// against the customer's hidden limit, sends the coins flying from the slider, pays through
// the data controller and raises TradeFinished once the panel has left. Owns no scene
// object; the panel is behind ITradeView.
#pragma once

#include "app/base/SignalsController.h"
#include "engine/core/Event.h"
#include "engine/di/Deps.h"
#include "engine/di/Lifecycle.h"
#include "game/creation/controllers/DataController.h"
#include "game/trade/ITradeView.h"
#include "ui/coins/CoinsSpawnerService.h"

namespace Game::Controllers {

class TradeController : public engine::di::IInitializable, public engine::di::IDisposable {
 public:
  using Deps =
      engine::di::Deps<View::ITradeView, SignalsController, DataController, UI::Coins::CoinsSpawnerService>;
  TradeController(View::ITradeView& tradeView, SignalsController& signals, DataController& data,
                  UI::Coins::CoinsSpawnerService& coins);

  void Initialize() override;
  void Dispose() override;

  static constexpr float SHOW_DELAY = 1.5f;    // seconds from CreationFinished to the panel
  static constexpr float FINISH_DELAY = 1.0f;  // seconds from the payment to the panel leaving

  // Raised at each offer the customer answers: true when it is accepted, false at each
  // refusal (the third refusal too, before the minimum price is paid).
  engine::Event<bool> onOfferAnswered;

  int CurrentChance() const { return currentChance; }
  bool IsTradeRunning() const { return isTradeRunning; }
  const Data::TradeData& CurrentTradeData() const { return currentTradeData; }

 private:
  void StartTrade();
  void ComparePrice(int offer);
  void Pay(int amount);
  void FinishTrade();
  void InvokeTradeFinished();

  View::ITradeView& tradeView;
  SignalsController& signalsController;
  DataController& dataController;
  UI::Coins::CoinsSpawnerService& coinsSpawnerService;

  const Data::LevelData* currentLevelData = nullptr;
  Data::TradeData currentTradeData;
  const int tradeChanceCount = 3;  // offers the customer may refuse
  int currentChance = 0;           // refusals left
  // Offers count only between StartTrade and the payment: a second tap while the panel is
  // leaving must not pay again.
  bool isTradeRunning = false;
};

}  // namespace Game::Controllers
