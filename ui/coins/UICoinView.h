// One flying coin of the fly-out: springs to its burst point while it grows and spins,
// then flies into the counter and goes back to the pool it came from. Pooled: inactive
// while in the pool, made from the coin template under the coins' parent by the game
// scene's installer. Depends on the engine only.
#pragma once

#include <random>

#include <glm/glm.hpp>

#include "engine/core/AuthoredData.h"
#include "engine/core/Component.h"
#include "engine/core/RectTransform.h"
#include "engine/di/Factory.h"
#include "engine/di/MemoryPool.h"
#include "ui/coins/CoinSpawnPositions.h"

namespace UI::Coins {

class UICoinView : public engine::Component, public engine::di::IPoolable {
 public:
  class Factory;

  // Activates the coin at the start point and starts its flight.
  void Init(const CoinSpawnPositions& positions);
  // Phase 1 (0.4 s, OutQuad): to middlePos, to middleSize, a spin of 180 to 360 degrees;
  // phase 2 (0.55 to 0.85 s, the default ease): to endPos and endSize; then back to the pool.
  void Move(glm::vec2 middlePos, glm::vec2 endPos);

  void OnSpawned(engine::di::IMemoryPool& from) override { pool = &from; }
  // Back in the pool: hidden, its flight stopped.
  void OnDespawned() override;
  // Returns the coin to its pool; does nothing for a coin that is not out of one.
  void Dispose();

  // The draws for the flight time and the spin; the spawner shares its own so a run is
  // reproducible. Null: the coin's own source.
  void UseRandom(std::mt19937* source) { random_ = source; }

  static void Describe(engine::FieldList<UICoinView>& f) {
    f.Add("targetTransform", &UICoinView::targetTransform)
        .Add("middleSize", &UICoinView::middleSize)
        .Add("endSize", &UICoinView::endSize);
  }

  engine::RectTransform* targetTransform = nullptr;  // the coin image's rectangle
  glm::vec2 middleSize{100.0f};                      // canvas units, at the burst
  glm::vec2 endSize{60.0f};                          // canvas units, at arrival
  engine::di::IMemoryPool* pool = nullptr;           // set when taken from the pool

  static constexpr float BURST_DURATION = 0.4f;    // seconds
  static constexpr float MIN_FLIGHT_TIME = 0.55f;  // seconds
  static constexpr float MAX_FLIGHT_TIME = 0.85f;  // seconds
  static constexpr float MIN_SPIN = 180.0f;        // degrees
  static constexpr float MAX_SPIN = 360.0f;        // degrees

 private:
  engine::RectTransform& Target();
  float Draw(float min, float max);

  std::mt19937* random_ = nullptr;
  std::mt19937 ownRandom_{1};
};

// The container's pooled factory of coins (initial size and template: the installer).
class UICoinView::Factory : public engine::di::PooledFactory<UICoinView> {};

}  // namespace UI::Coins
