// The coin fly-out's burst: takes spawnCount coins from the pool, throws them around a
// screen point and sends them into targetRect (the HUD's coin counter, or a rectangle at
// its place on the screen). Scene component of the game scene; the spawner service hands
// it the pool. Depends on the engine only.
#pragma once

#include <functional>
#include <random>

#include <glm/glm.hpp>

#include "app/base/SoundController.h"
#include "engine/core/AuthoredData.h"
#include "engine/core/Component.h"
#include "engine/core/RectTransform.h"
#include "ui/coins/UICoinView.h"

namespace UI::Coins {

class CoinsSpawnerView : public engine::Component {
 public:
  // Burst of spawnCount coins from `center` (screen pixels); `callback` runs 0.8 s later,
  // before the coins arrive, whatever the count (also for none).
  void SpawnCoins(glm::vec2 center, std::function<void()> callback);
  void Bind(UICoinView::Factory& factory) { coinFactory = &factory; }
  // The burst whooshes and jingles through it when it is there.
  void Construct(Game::Controllers::SoundController* sounds) { soundController = sounds; }

  void SeedRandom(std::uint32_t seed) { random_.seed(seed); }

  static void Describe(engine::FieldList<CoinsSpawnerView>& f) {
    f.Add("targetRect", &CoinsSpawnerView::targetRect)
        .Add("spawnRadius", &CoinsSpawnerView::spawnRadius)
        .Add("spawnCount", &CoinsSpawnerView::spawnCount);
  }

  engine::RectTransform* targetRect = nullptr;
  float spawnRadius = 5.0f;                    // screen pixels
  int spawnCount = 15;                         // coins per burst
  UICoinView::Factory* coinFactory = nullptr;  // set by the service at initialisation

  static constexpr float CALLBACK_DELAY = 0.8f;  // seconds after the burst

 private:
  glm::vec2 InsideUnitCircle();

  Game::Controllers::SoundController* soundController = nullptr;
  std::mt19937 random_{20240613u};  // fixed: a run with a fixed frame time is reproducible
};

}  // namespace UI::Coins
