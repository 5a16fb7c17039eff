#include "game/trade/TradeRules.h"

#include "engine/core/AuthoredData.h"

namespace Game::Trade {

int TradeLimit(const Data::TradeData& data) {
  const float span = static_cast<float>(data.maxPrice - data.minPrice);
  return static_cast<int>(static_cast<float>(data.minPrice) + data.maxPercent * span);
}

Data::TradeData ReadHatTradeData(const engine::Template& hatTemplate) {
  return engine::ReadAuthoredField<Data::TradeData>(hatTemplate, "HatView", "tradeData")
      .value_or(Data::TradeData{});
}

}  // namespace Game::Trade
