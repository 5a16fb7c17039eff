#include "game/trade/TradeRules.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/core/AuthoredData.h"

namespace Game::Trade {

int TradeLimit(const Data::TradeData& data) {
  // The span of two int prices may not fit an int.
  const float span = static_cast<float>(static_cast<std::int64_t>(data.maxPrice) - data.minPrice);
  return WholePrice(static_cast<float>(data.minPrice) + data.maxPercent * span);
}

int WholePrice(float value) {
  // 2^31 is exact in a float; every float below it in size converts without overflow.
  constexpr float LIMIT = 2147483648.0f;
  if (std::isnan(value)) return 0;
  if (value >= LIMIT) return std::numeric_limits<int>::max();
  if (value <= -LIMIT) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}

Data::TradeData ReadHatTradeData(const engine::Template& hatTemplate) {
  return engine::ReadAuthoredField<Data::TradeData>(hatTemplate, "HatView", "tradeData")
      .value_or(Data::TradeData{});
}

}  // namespace Game::Trade
