// The three screen points of one coin's flight: where it springs from, where the burst
// throws it and where it lands (the coin counter). Screen pixels, origin bottom-left.
#pragma once

#include <glm/glm.hpp>

namespace UI::Coins {

struct CoinSpawnPositions {
  glm::vec2 StartPosition{0.0f};
  glm::vec2 MiddlePosition{0.0f};
  glm::vec2 EndPosition{0.0f};
};

}  // namespace UI::Coins
