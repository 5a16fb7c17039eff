/*
 * Carries a negotiation through a chain of events: the creation signal runs StartTrade, which
 * opens the panel, and offers from the panel go to ComparePrice. An accepted offer or the last
 * refusal leads to Pay, which credits the money and asks the panel to leave; the panel's
 * onUIDisabled then raises TradeFinished. Nothing happens until Initialize has subscribed, and
 * Dispose removes the same three subscriptions.
 */
#include "game/trade/TradeController.h"

#include "game/trade/TradeRules.h"

namespace Game::Controllers {

TradeController::TradeController(View::ITradeView& view, SignalsController& signals, DataController& data,
                                 UI::Coins::CoinsSpawnerService& coins)
    : tradeView(view), signalsController(signals), dataController(data), coinsSpawnerService(coins) {}

void TradeController::Initialize() {
  signalsController.onFinishCreation.Add(this, &TradeController::StartTrade);
  tradeView.onTryTrade.Add(this, &TradeController::ComparePrice);
  tradeView.onUIDisabled.Add(this, &TradeController::InvokeTradeFinished);
}

void TradeController::Dispose() {
  signalsController.onFinishCreation.Remove(this, &TradeController::StartTrade);
  tradeView.onTryTrade.Remove(this, &TradeController::ComparePrice);
  tradeView.onUIDisabled.Remove(this, &TradeController::InvokeTradeFinished);
}

void TradeController::StartTrade() {
  currentLevelData = dataController.CurrentLevelData();
  currentTradeData = {};
  // Without a level or a hat the trade still runs, on a value-initialised TradeData.
  if (currentLevelData != nullptr && currentLevelData->hatView != nullptr)
    currentTradeData = Trade::ReadHatTradeData(*currentLevelData->hatView);
  currentChance = tradeChanceCount;
  isTradeRunning = true;
  tradeView.Setup(currentTradeData.minPrice, currentTradeData.maxPrice);
  tradeView.EnableTradeUI(SHOW_DELAY);
}

void TradeController::ComparePrice(int offer) {
  if (!isTradeRunning) return;
  if (offer <= Trade::TradeLimit(currentTradeData)) {
    tradeView.MakeAllActiveSmilesHappy();
    onOfferAnswered.Invoke(true);
    Pay(offer);
    return;
  }
  // The count goes from 3 to 2, 1 and 0, so faces 2, 1 and 0 turn sad in that order; at 0 the
  // minimum price is paid.
  currentChance -= 1;
  tradeView.MakeSadSmile(currentChance);
  onOfferAnswered.Invoke(false);
  if (currentChance != 0) return;
  Pay(currentTradeData.minPrice);
}

void TradeController::Pay(int amount) {
  isTradeRunning = false;
  coinsSpawnerService.SpawnCoins(tradeView.SliderPosition(), amount, {});
  dataController.AddMoney(amount);
  FinishTrade();
}

void TradeController::FinishTrade() {
  tradeView.DisableTradeUI(FINISH_DELAY);
}

void TradeController::InvokeTradeFinished() {
  signalsController.InvokeSignal(SignalType::TradeFinished);
}

}  // namespace Game::Controllers
