// The coin fly-out on a bare engine with tweens: the two phases of a coin's flight, the
// callback 0.8 s after the burst whatever the number of coins, and the pool behind the coins.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/RectTransform.h"
#include "engine/di/Context.h"
#include "engine/platform/NativeDataFolder.h"
#include "persistence/DataContainer.h"
#include "tests/app/AppFixture.h"
#include "tests/support/TempFolder.h"
#include "ui/coins/CoinsSpawnerService.h"
#include "ui/coins/CoinsSpawnerView.h"
#include "ui/coins/UICoinView.h"

namespace {

using UI::Coins::CoinsSpawnerService;
using UI::Coins::CoinsSpawnerView;
using UI::Coins::UICoinView;

constexpr float DT = 1.0f / 60;
const glm::vec2 TARGET{400.0f, 900.0f};
const glm::vec2 CENTER{150.0f, 250.0f};

// The spawner, its target and the pooled coins, bound as the game scene binds them.
struct CoinsRig : AppFixture {
  CoinsRig() : folder(temp.root().string()), container(folder), profile(container) {
    engine::GameObject& targetObject = Make("Target", true);
    auto& target = static_cast<engine::RectTransform&>(targetObject.transform());
    target.SetPosition({TARGET, 0.0f});
    spawner = &Make("Spawner").AddComponent<CoinsSpawnerView>();
    spawner->targetRect = &target;
    spawner->spawnRadius = 60.0f;
    spawner->spawnCount = 4;

    context.Bind<VarnelCommon::UserProfile::BaseUserProfileModel>().FromInstance(profile);
    context.Bind<CoinsSpawnerView>().FromInstance(*spawner);
    context.BindFactory<UICoinView, UICoinView::Factory>().WithInitialSize(2).FromMethod(
        [this](engine::di::Context&) {
          engine::GameObject& object = Make("Coin", true);
          object.SetActive(false);
          UICoinView& coin = object.AddComponent<UICoinView>();
          coin.targetTransform = static_cast<engine::RectTransform*>(&object.transform());
          coin.middleSize = {120.0f, 120.0f};
          coin.endSize = {50.0f, 50.0f};
          made.push_back(&coin);
          return &coin;
        },
        engine::di::Injection::Skip);
    context.BindInterfacesAndSelfTo<CoinsSpawnerService>().AsSingle();
    context.Start();
    service = &context.Resolve<CoinsSpawnerService>();
    pool = &context.Resolve<UICoinView::Factory>().Pool();
  }
  ~CoinsRig() { context.Dispose(); }

  void Seconds(float s) { Frames(static_cast<int>(std::lround(s / DT)), DT); }
  static glm::vec2 At(const UICoinView& coin) { return glm::vec2(coin.transform().position()); }
  static glm::vec2 Size(const UICoinView& coin) { return coin.targetTransform->rect().size; }

  test_support::TempFolder temp{"coins"};
  engine::NativeDataFolder folder;
  VarnelCommon::SaveSystem::DataContainer container;
  VarnelCommon::UserProfile::BaseUserProfileModel profile;
  engine::di::Context context{"Game"};
  CoinsSpawnerView* spawner = nullptr;
  CoinsSpawnerService* service = nullptr;
  engine::di::MemoryPool<UICoinView>* pool = nullptr;
  std::vector<UICoinView*> made;
};

TEST(CoinFlyOut, CoinsBurstOutThenFlyIntoTheTargetAndGoBackToThePool) {
  CoinsRig rig;
  int called = 0;
  rig.service->SpawnCoins({CENTER, 42.0f}, 10, [&] { ++called; });  // the z is dropped
  ASSERT_EQ(rig.pool->NumActive(), 4u);
  for (UICoinView* coin : rig.made) {
    EXPECT_TRUE(coin->gameObject().activeSelf());
    EXPECT_NEAR(glm::distance(CoinsRig::At(*coin), CENTER), 0.0f, 1e-3f) << "starts at the burst's centre";
    EXPECT_EQ(CoinsRig::Size(*coin), glm::vec2(50.0f, 50.0f)) << "starts at its end size";
  }

  // Phase 1 ends at 0.4 s: each coin around the centre within the radius, grown, spun.
  rig.Seconds(0.4f);
  std::vector<glm::vec2> middles;
  for (UICoinView* coin : rig.made) {
    glm::vec2 at = CoinsRig::At(*coin);
    middles.push_back(at);
    EXPECT_LE(glm::distance(at, CENTER), 60.0f + 1e-3f);
    EXPECT_NEAR(CoinsRig::Size(*coin).x, 120.0f, 1e-3f);
    float spin = coin->transform().localEulerAngles().z;
    if (spin < 0.0f) spin += 360.0f;
    EXPECT_GE(spin, 180.0f - 1e-2f);
    EXPECT_LE(spin, 360.0f + 1e-2f);
  }
  EXPECT_NE(middles[0], middles[1]) << "each coin has its own burst point";

  // The callback comes 0.8 s after the burst, while the coins are still on their way.
  rig.Seconds(0.38f);
  EXPECT_EQ(called, 0);
  rig.Seconds(0.03f);
  EXPECT_EQ(called, 1);
  EXPECT_EQ(rig.pool->NumActive(), 4u) << "no coin lands before 0.95 s";
  for (UICoinView* coin : rig.made) EXPECT_GT(glm::distance(CoinsRig::At(*coin), TARGET), 1.0f);

  // Phase 2 lasts 0.55 to 0.85 s: by 1.25 s every coin has landed and is back in the pool.
  rig.Seconds(0.45f);
  EXPECT_EQ(rig.pool->NumActive(), 0u);
  for (UICoinView* coin : rig.made) {
    EXPECT_FALSE(coin->gameObject().activeSelf());
    EXPECT_NEAR(glm::distance(CoinsRig::At(*coin), TARGET), 0.0f, 1e-2f);
    EXPECT_NEAR(CoinsRig::Size(*coin).x, 50.0f, 1e-3f);
  }
  EXPECT_EQ(called, 1);
}

TEST(CoinFlyOut, NoCoinsStillCallsBackAfterTheDelay) {
  CoinsRig rig;
  rig.spawner->spawnCount = 0;
  int called = 0;
  rig.service->SpawnCoins({CENTER, 0.0f}, 25, [&] { ++called; });
  EXPECT_EQ(rig.pool->NumActive(), 0u);
  rig.Seconds(0.78f);
  EXPECT_EQ(called, 0);
  rig.Seconds(0.04f);
  EXPECT_EQ(called, 1);
  // Without a callback the burst runs all the same.
  rig.spawner->spawnCount = 1;
  rig.service->SpawnCoins({CENTER, 0.0f}, 25);
  rig.Seconds(1.3f);
  EXPECT_EQ(rig.pool->NumTotal(), 2u);
}

TEST(CoinFlyOut, PoolStartsWithTwoCoinsGrowsOnDemandAndReusesLandedOnes) {
  CoinsRig rig;
  EXPECT_EQ(rig.made.size(), 2u) << "two coins are made when the scene starts";
  EXPECT_EQ(rig.pool->NumInactive(), 2u);
  for (UICoinView* coin : rig.made)
    EXPECT_FALSE(coin->gameObject().activeSelf()) << "pooled coins are hidden";

  rig.spawner->spawnCount = 15;
  rig.service->SpawnCoins({CENTER, 0.0f}, 1, nullptr);
  EXPECT_EQ(rig.pool->NumActive(), 15u);
  EXPECT_EQ(rig.made.size(), 15u);
  rig.Seconds(1.3f);
  EXPECT_EQ(rig.pool->NumActive(), 0u);

  // A bigger payment makes no more coins, and the landed coins fly again.
  rig.service->SpawnCoins({CENTER, 0.0f}, 100000, nullptr);
  EXPECT_EQ(rig.pool->NumActive(), 15u);
  EXPECT_EQ(rig.made.size(), 15u) << "no new coin once the pool holds a burst";
  rig.Seconds(1.3f);
  EXPECT_EQ(rig.pool->NumActive(), 0u);
}

}  // namespace
