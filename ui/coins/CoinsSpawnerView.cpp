/*
 * Launches a burst of pooled coins and, separately, a timer for the caller's callback. The random
 * source is shared with the coins, so each burst continues one sequence of draws.
 */
#include "ui/coins/CoinsSpawnerView.h"

#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/tween/TweenManager.h"

namespace UI::Coins {

// Draws from the square until a point falls in the circle, which spreads points evenly over its
// area: (0.9, 0.9) gives 1.62 and is drawn again.
glm::vec2 CoinsSpawnerView::InsideUnitCircle() {
  std::uniform_real_distribution<float> pick(-1.0f, 1.0f);
  for (;;) {
    glm::vec2 p{pick(random_), pick(random_)};
    if (glm::dot(p, p) <= 1.0f) return p;
  }
}

void CoinsSpawnerView::SpawnCoins(glm::vec2 center, std::function<void()> callback) {
  // Checked before the loop, so a missing reference throws before a coin is taken.
  if (spawnCount > 0) {
    if (coinFactory == nullptr) throw std::logic_error("CoinsSpawnerView: no coin factory bound");
    if (targetRect == nullptr) throw std::logic_error("CoinsSpawnerView: no targetRect to fly to");
    if (soundController != nullptr) soundController->Play(Game::Controllers::Sounds::COINS_FLY);
  }
  for (int i = 0; i < spawnCount; ++i) {
    UICoinView& coin = coinFactory->Create();
    // Must precede Init, which already draws the flight time and spin.
    coin.UseRandom(&random_);
    CoinSpawnPositions positions;
    positions.MiddlePosition = center + InsideUnitCircle() * spawnRadius;
    positions.EndPosition = glm::vec2(targetRect->position());
    positions.StartPosition = center;
    coin.Init(positions);
  }
  engine()
      .tweens()
      .Sequence()
      .AppendInterval(CALLBACK_DELAY)
      .AppendCallback([callback = std::move(callback)] {
        if (callback) callback();
      })
      .SetId(this)
      .SetLink(LifetimeToken());
}

}  // namespace UI::Coins
