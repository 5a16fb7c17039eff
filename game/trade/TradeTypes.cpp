#include "game/trade/TradeTypes.h"

#include "engine/contexts/ContextTypes.h"
#include "engine/core/TypeRegistry.h"
#include "game/trade/TradeView.h"

namespace Game {

void RegisterTradeTypes(engine::TypeRegistry& types) {
  engine::contexts::RegisterComponent<View::TradeView>(types, "TradeView");
}

}  // namespace Game
