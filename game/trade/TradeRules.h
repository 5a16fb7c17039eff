// The negotiation's arithmetic and the read of a hat template's prices: free functions shared
// by the trade controller and its tests. No scene, no state.
#pragma once

#include "engine/core/Template.h"
#include "game/creation/data/LevelData.h"

namespace Game::Trade {

// Highest price the customer accepts: minPrice + maxPercent * (maxPrice - minPrice) in single
// precision, truncated towards zero (and kept within the int range, see WholePrice).
int TradeLimit(const Data::TradeData& data);

// A price from a fractional value (the slider's, the limit's): truncated towards zero; a
// value beyond the int range stops at its end, not a number is 0.
int WholePrice(float value);

// The TradeData authored on the HatView of a hat template; default (all zero) when the
// template has none. Throws with file and field on malformed values.
Data::TradeData ReadHatTradeData(const engine::Template& hatTemplate);

}  // namespace Game::Trade
