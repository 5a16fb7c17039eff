/*
 * Registers the trade's two component classes under their bare class names, without namespaces, so
 * authored content has to name them by exactly these strings.
 */
#include "game/trade/TradeTypes.h"

#include "engine/contexts/ContextTypes.h"
#include "engine/core/TypeRegistry.h"
#include "game/trade/MoveObjectsAnimator.h"
#include "game/trade/TradeView.h"

namespace Game {

void RegisterTradeTypes(engine::TypeRegistry& types) {
  engine::contexts::RegisterComponent<View::TradeView>(types, "TradeView");
  engine::contexts::RegisterComponent<Windows::RestartWindow::MoveObjectsAnimator>(types,
                                                                                   "MoveObjectsAnimator");
}

}  // namespace Game
