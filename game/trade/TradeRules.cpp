#include "game/trade/TradeRules.h"

#include "engine/core/AuthoredData.h"

namespace Game::Trade {

int TradeLimit(const Data::TradeData& data) {
  const float span = static_cast<float>(data.maxPrice - data.minPrice);
  return static_cast<int>(static_cast<float>(data.minPrice) + data.maxPercent * span);
}

Data::TradeData ReadHatTradeData(const engine::Template& hatTemplate) {
  Data::TradeData result;
  for (const engine::Json& object : hatTemplate.objects()) {
    if (!object.contains("components")) continue;
    for (const engine::Json& component : object["components"]) {
      if (component.value("type", "") != "HatView" || !component.contains("tradeData")) continue;
      engine::ReadContext ctx(hatTemplate.file(), nullptr);
      ctx.Push("tradeData");
      engine::ReadValue(component["tradeData"], result, ctx);
      return result;
    }
  }
  return result;
}

}  // namespace Game::Trade
