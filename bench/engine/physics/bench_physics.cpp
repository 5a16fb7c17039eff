// Ray casts against a hat-sized mesh collider (a closed lathe surface: crown and brim, about
// 10 000 triangles): through the BVH, through every triangle, through the whole physics
// scene, and the BVH build. Targets: the BVH at least 20x the brute-force loop, and no
// allocation in a scene ray cast.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>
#include <random>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "bench/engine/physics/HatMesh.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/MeshBvh.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/render/Mesh.h"

// Every allocation of the process is counted, so a benchmark can show that casts make none.
namespace {
long allocationCount = 0;
}  // namespace

// Kept out of line: inlined, the compiler pairs a `new` in one place with the `free` here
// and warns about a mismatch that is not one.
__attribute__((noinline)) void* operator new(std::size_t size) {
  ++allocationCount;
  if (void* p = std::malloc(size != 0 ? size : 1)) return p;
  throw std::bad_alloc();
}
__attribute__((noinline)) void operator delete(void* p) noexcept {
  std::free(p);
}
__attribute__((noinline)) void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}

namespace {

using engine::Mesh;
using engine::Ray;

// A hat on its stand and rays from a camera in front and above through points spread over
// it and around it, about half of them hitting.
struct HatScene {
  engine::Engine engine{"/nonexistent-assets"};
  engine::MeshCollider* hat = nullptr;
  std::vector<Ray> rays;

  HatScene() {
    engine::GameObject& object = engine.CreateObject("Hat");
    object.SetTag("Hat");
    object.transform().SetPosition({0.0f, 1.0f, 4.0f});
    object.transform().SetRotation(glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0)));
    object.transform().SetLocalScale({1.2f, 1.0f, 1.2f});
    hat = &object.AddComponent<engine::MeshCollider>();
    hat->sharedMesh = bench::MakeHat(100);
    // A few small colliders elsewhere in the workshop, as the scene would have.
    for (int i = 0; i < 4; ++i) {
      engine::GameObject& prop = engine.CreateObject("Prop");
      prop.transform().SetPosition({-3.0f + 2.0f * i, 0.0f, 8.0f});
      prop.AddComponent<engine::MeshCollider>().sharedMesh = bench::MakeHat(12);
    }
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> across(-1.6f, 1.6f), up(-0.4f, 1.4f);
    const glm::vec3 camera{0.0f, 3.0f, 0.0f};
    for (int i = 0; i < 4096; ++i) {
      glm::vec3 target = glm::vec3(0.0f, 1.0f, 4.0f) + glm::vec3{across(rng), up(rng), across(rng) * 0.3f};
      rays.push_back({camera, glm::normalize(target - camera)});
    }
  }
  const Ray& RayAt(std::size_t i) const { return rays[i & (rays.size() - 1)]; }
};

HatScene& Scene() {
  static HatScene* scene = new HatScene();
  return *scene;
}

// The share of rays that hit the hat, and that what they see is its outside: the face
// normal turns towards the ray (smoothed normals may not, at the silhouette).
bool CheckScene(benchmark::State& state) {
  HatScene& scene = Scene();
  const Mesh& mesh = *scene.hat->sharedMesh;
  const glm::mat3 normalToWorld = glm::transpose(glm::mat3(scene.hat->transform().worldToLocalMatrix()));
  int hits = 0;
  for (const Ray& ray : scene.rays) {
    engine::RaycastHit hit;
    if (!engine::RaycastCollider(*scene.hat, ray, hit)) continue;
    ++hits;
    const std::size_t first = static_cast<std::size_t>(hit.triangleIndex) * 3;
    glm::vec3 a = mesh.vertices[mesh.indices[first]], b = mesh.vertices[mesh.indices[first + 1]],
              c = mesh.vertices[mesh.indices[first + 2]];
    if (glm::dot(normalToWorld * glm::cross(b - a, c - a), ray.direction) >= 0.0f) {
      state.SkipWithError("a ray met the hat from inside");
      return false;
    }
  }
  state.counters["hit_share"] = static_cast<double>(hits) / static_cast<double>(scene.rays.size());
  if (hits == 0) state.SkipWithError("no ray meets the hat");
  return hits > 0;
}

void BM_ColliderRaycastBvh(benchmark::State& state) {
  HatScene& scene = Scene();
  if (!CheckScene(state)) return;
  std::size_t i = 0;
  for (auto _ : state) {
    engine::RaycastHit hit;
    benchmark::DoNotOptimize(engine::RaycastCollider(*scene.hat, scene.RayAt(i++), hit));
    benchmark::DoNotOptimize(hit);
  }
  state.counters["triangles"] = static_cast<double>(scene.hat->sharedMesh->triangleCount());
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ColliderRaycastBvh)->Unit(benchmark::kMicrosecond);

void BM_ColliderRaycastBruteForce(benchmark::State& state) {
  HatScene& scene = Scene();
  std::size_t i = 0;
  for (auto _ : state) {
    engine::RaycastHit hit;
    benchmark::DoNotOptimize(engine::RaycastColliderBruteForce(*scene.hat, scene.RayAt(i++), hit));
    benchmark::DoNotOptimize(hit);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ColliderRaycastBruteForce)->Unit(benchmark::kMicrosecond);

// Both over the same 4096 rays in one run; also checks they agree on every ray.
void BM_BvhSpeedupOverBruteForce(benchmark::State& state) {
  HatScene& scene = Scene();
  using Clock = std::chrono::steady_clock;
  double bvhSeconds = 0.0, bruteSeconds = 0.0;
  for (auto _ : state) {
    for (const Ray& ray : scene.rays) {
      engine::RaycastHit fast, slow;
      auto t0 = Clock::now();
      bool hitFast = engine::RaycastCollider(*scene.hat, ray, fast);
      auto t1 = Clock::now();
      bool hitSlow = engine::RaycastColliderBruteForce(*scene.hat, ray, slow);
      auto t2 = Clock::now();
      bvhSeconds += std::chrono::duration<double>(t1 - t0).count();
      bruteSeconds += std::chrono::duration<double>(t2 - t1).count();
      if (hitFast != hitSlow || (hitFast && fast.triangleIndex != slow.triangleIndex)) {
        state.SkipWithError("the BVH and the brute-force loop disagree");
        return;
      }
    }
  }
  double speedup = bruteSeconds / bvhSeconds;
  state.counters["speedup"] = speedup;
  state.counters["bvh_us_per_ray"] = bvhSeconds * 1e6 / (static_cast<double>(state.iterations()) * 4096.0);
  state.counters["brute_us_per_ray"] =
      bruteSeconds * 1e6 / (static_cast<double>(state.iterations()) * 4096.0);
  if (speedup < 20.0) state.SkipWithError("the BVH is less than 20x faster than the brute-force loop");
}
BENCHMARK(BM_BvhSpeedupOverBruteForce)->Iterations(3)->Unit(benchmark::kMillisecond);

// The game's call: the nearest hit among every collider of the engine.
void BM_PhysicsSceneRaycast(benchmark::State& state) {
  HatScene& scene = Scene();
  engine::RaycastHit warm;
  engine::PhysicsScene::Raycast(scene.engine, scene.rays[0], warm);  // BVHs exist from here on
  std::size_t i = 0;
  long before = allocationCount;
  for (auto _ : state) {
    engine::RaycastHit hit;
    benchmark::DoNotOptimize(engine::PhysicsScene::Raycast(scene.engine, scene.RayAt(i++), hit));
    benchmark::DoNotOptimize(hit);
  }
  long allocations = allocationCount - before;
  state.counters["allocations"] = static_cast<double>(allocations);
  if (allocations != 0) state.SkipWithError("scene ray casts allocate");
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PhysicsSceneRaycast)->Unit(benchmark::kMicrosecond);

// The same rays through the whole scene (the hat and four props) and through the hat's
// collider alone, in turns chunk by chunk in one run: scene_ratio = the median over chunks
// of scene time / one collider's (target <= 1.5), which other work on the machine moves
// less than a ratio of sums. prop_share: rays whose nearest hit is a prop, work the one
// collider skips.
void BM_SceneCastAgainstOneCollider(benchmark::State& state) {
  HatScene& scene = Scene();
  engine::RaycastHit warm;
  engine::PhysicsScene::Raycast(scene.engine, scene.rays[0], warm);
  using Clock = std::chrono::steady_clock;
  constexpr std::size_t CHUNK = 256;
  std::vector<double> ratios;
  double sceneSeconds = 0.0, oneSeconds = 0.0;
  long props = 0, casts = 0;
  int sink = 0;
  for (auto _ : state) {
    for (int round = 0; round < 16; ++round)
      for (std::size_t first = 0; first < scene.rays.size(); first += CHUNK) {
        auto t0 = Clock::now();
        for (std::size_t i = first; i < first + CHUNK; ++i) {
          engine::RaycastHit hit;
          if (engine::PhysicsScene::Raycast(scene.engine, scene.rays[i], hit)) {
            sink += hit.triangleIndex;
            props += hit.collider != scene.hat ? 1 : 0;
          }
        }
        auto t1 = Clock::now();
        for (std::size_t i = first; i < first + CHUNK; ++i) {
          engine::RaycastHit hit;
          if (engine::RaycastCollider(*scene.hat, scene.rays[i], hit)) sink += hit.triangleIndex;
        }
        auto t2 = Clock::now();
        double sceneChunk = std::chrono::duration<double>(t1 - t0).count();
        double oneChunk = std::chrono::duration<double>(t2 - t1).count();
        sceneSeconds += sceneChunk;
        oneSeconds += oneChunk;
        if (oneChunk > 0.0) ratios.push_back(sceneChunk / oneChunk);
        casts += static_cast<long>(CHUNK);
      }
  }
  benchmark::DoNotOptimize(sink);
  std::sort(ratios.begin(), ratios.end());
  state.counters["scene_ratio"] = ratios.empty() ? 0.0 : ratios[ratios.size() / 2];
  state.counters["scene_ns_per_ray"] = sceneSeconds * 1e9 / static_cast<double>(casts);
  state.counters["one_ns_per_ray"] = oneSeconds * 1e9 / static_cast<double>(casts);
  state.counters["prop_share"] = static_cast<double>(props) / static_cast<double>(casts);
}
BENCHMARK(BM_SceneCastAgainstOneCollider)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_BuildHatBvh(benchmark::State& state) {
  std::shared_ptr<Mesh> mesh = bench::MakeHat(100);
  for (auto _ : state) {
    engine::MeshBvh bvh(*mesh);
    benchmark::DoNotOptimize(bvh.nodeCount());
  }
  state.SetLabel(std::to_string(mesh->triangleCount()) + " triangles");
}
BENCHMARK(BM_BuildHatBvh)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
