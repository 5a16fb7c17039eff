// Once warmed up, a frame of particle work allocates nothing: this binary counts every
// call of the global operator new while a test asks it to.
#include "ParticleTestSupport.h"

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/render/Material.h"

namespace {
std::atomic<bool> isCounting{false};
std::atomic<long> allocations{0};
}  // namespace

// Neither side is inlined: gcc would otherwise see malloc() paired with operator delete
// (or operator new with free()) and warn of a mismatch that these replacements make right.
[[gnu::noinline]] void* operator new(std::size_t size) {
  if (isCounting.load()) allocations.fetch_add(1);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept {
  std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}

namespace engine::particles::testing {
namespace {

class ParticlePool : public ParticleTest {};

TEST_F(ParticlePool, AFrameAfterWarmUpAllocatesNothing) {
  auto material = std::make_shared<Material>(std::make_shared<Shader>("Particle"), "Steam");
  material->SetColor("_Color", {1, 0, 0, 1});
  std::vector<ParticleSystem*> all;
  for (ParticleSpace space : {ParticleSpace::Local, ParticleSpace::World})
    for (ParticleShapeType type :
         {ParticleShapeType::Cone, ParticleShapeType::Sphere, ParticleShapeType::Box})
      all.push_back(&Make([&](ParticleSystem& p) {
        p.looping = true;
        p.duration = 0.5f;
        p.burstCount = 20;
        p.emissionRate = 200.0f;
        p.maxParticles = 60;
        p.startLifetime = {0.1f, 0.4f};
        p.startSpeed = {1.0f, 2.0f};
        p.gravityModifier = 1.0f;
        p.useMaterialColors = true;
        p.material = material;
        p.simulationSpace = space;
        p.shape.type = type;
      }));
  for (ParticleSystem* s : all) s->Play();
  for (int i = 0; i < 10; ++i) systems.Advance(1.0f / 60);  // warm-up

  allocations = 0;
  isCounting = true;
  int most = 0;
  for (int i = 0; i < 300; ++i) {
    all[static_cast<std::size_t>(i % 6)]->transform().SetPosition({i * 0.01f, 0, 0});
    systems.Advance(1.0f / 60);
    most = std::max(most, all[0]->particleCount());
  }
  isCounting = false;
  EXPECT_EQ(allocations.load(), 0);
  EXPECT_EQ(most, 60);  // the pools were full and recycled throughout
}

}  // namespace
}  // namespace engine::particles::testing
