// Our triangle BVH against Embree 3, the fastest ray-cast library there is, on the same
// hat mesh (about 10 600 triangles) and the same million rays, one thread, both timed in
// the same run chunk by chunk. Reports embree_ratio = the median over chunks of our time /
// Embree's (target <= 1.5), which other work on the machine moves less than a ratio of sums,
// and fails unless both agree on every ray: hit or miss, the distance and the triangle.
// Embree is only this yardstick; the game never links it.
#include <benchmark/benchmark.h>
#include <embree3/rtcore.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "bench/engine/physics/HatMesh.h"
#include "engine/physics/MeshBvh.h"

namespace {

using engine::Ray;

constexpr int RAY_COUNT = 1 << 20;
constexpr int CHUNK = 1024;

// Rays from points around the hat (above it, beside it, a little below its brim) towards
// points in and near its bounds, so about half of them hit: the kind of rays the game casts
// from its camera and tools, in the mesh's own space.
std::vector<Ray> MakeRays(const engine::Bounds& bounds) {
  std::mt19937 rng(11);
  std::uniform_real_distribution<float> unit(-1.0f, 1.0f), height(-0.3f, 1.0f), distance(2.0f, 4.0f);
  const glm::vec3 centre = bounds.center(), half = bounds.size() * 0.65f;
  std::vector<Ray> rays;
  rays.reserve(RAY_COUNT);
  while (static_cast<int>(rays.size()) < RAY_COUNT) {
    glm::vec3 around{unit(rng), height(rng), unit(rng)};
    if (glm::length(around) < 0.2f) continue;
    glm::vec3 from = centre + glm::normalize(around) * distance(rng);
    glm::vec3 to = centre + half * glm::vec3{unit(rng), unit(rng), unit(rng)};
    rays.push_back({from, glm::normalize(to - from)});
  }
  return rays;
}

struct EmbreeHat {
  RTCDevice device = nullptr;
  RTCScene scene = nullptr;

  explicit EmbreeHat(const engine::Mesh& mesh) {
    device = rtcNewDevice("threads=1");
    scene = rtcNewScene(device);
    rtcSetSceneBuildQuality(scene, RTC_BUILD_QUALITY_HIGH);
    // Watertight, as ours is: without it Embree lets a ray through an edge now and then.
    rtcSetSceneFlags(scene, RTC_SCENE_FLAG_ROBUST);
    RTCGeometry geometry = rtcNewGeometry(device, RTC_GEOMETRY_TYPE_TRIANGLE);
    auto* vertices = static_cast<float*>(rtcSetNewGeometryBuffer(
        geometry, RTC_BUFFER_TYPE_VERTEX, 0, RTC_FORMAT_FLOAT3, 3 * sizeof(float), mesh.vertices.size()));
    for (std::size_t i = 0; i < mesh.vertices.size(); ++i)
      for (int k = 0; k < 3; ++k) vertices[i * 3 + static_cast<std::size_t>(k)] = mesh.vertices[i][k];
    auto* indices = static_cast<unsigned*>(rtcSetNewGeometryBuffer(
        geometry, RTC_BUFFER_TYPE_INDEX, 0, RTC_FORMAT_UINT3, 3 * sizeof(unsigned), mesh.indices.size() / 3));
    for (std::size_t i = 0; i < mesh.indices.size(); ++i) indices[i] = mesh.indices[i];
    rtcCommitGeometry(geometry);
    rtcAttachGeometry(scene, geometry);
    rtcReleaseGeometry(geometry);
    rtcCommitScene(scene);
  }
  ~EmbreeHat() {
    rtcReleaseScene(scene);
    rtcReleaseDevice(device);
  }
  EmbreeHat(const EmbreeHat&) = delete;
  EmbreeHat& operator=(const EmbreeHat&) = delete;

  // Nearest hit: its distance and triangle, or -1.
  int Cast(const Ray& ray, float& t) const {
    RTCIntersectContext context;
    rtcInitIntersectContext(&context);
    RTCRayHit rayHit{};
    rayHit.ray.org_x = ray.origin.x;
    rayHit.ray.org_y = ray.origin.y;
    rayHit.ray.org_z = ray.origin.z;
    rayHit.ray.dir_x = ray.direction.x;
    rayHit.ray.dir_y = ray.direction.y;
    rayHit.ray.dir_z = ray.direction.z;
    rayHit.ray.tnear = 0.0f;
    rayHit.ray.tfar = std::numeric_limits<float>::infinity();
    rayHit.ray.mask = ~0u;
    rayHit.hit.geomID = RTC_INVALID_GEOMETRY_ID;
    rayHit.hit.instID[0] = RTC_INVALID_GEOMETRY_ID;
    rtcIntersect1(scene, &context, &rayHit);
    if (rayHit.hit.geomID == RTC_INVALID_GEOMETRY_ID) return -1;
    t = rayHit.ray.tfar;
    return static_cast<int>(rayHit.hit.primID);
  }
};

void BM_BvhAgainstEmbree(benchmark::State& state) {
  std::shared_ptr<engine::Mesh> mesh = bench::MakeHat(100);
  const engine::MeshBvh bvh(*mesh);
  const EmbreeHat embree(*mesh);
  const std::vector<Ray> rays = MakeRays(bvh.bounds());
  std::vector<int> ours(CHUNK), theirs(CHUNK);
  std::vector<float> ourT(CHUNK), theirT(CHUNK);
  using Clock = std::chrono::steady_clock;
  double ourSeconds = 0.0, embreeSeconds = 0.0;
  std::vector<double> ratios;  // per chunk
  long hits = 0, sameTriangle = 0;
  const engine::TriangleQuery query;  // the game's: front faces, no length limit
  for (auto _ : state) {
    for (int first = 0; first < RAY_COUNT; first += CHUNK) {
      // The chunk's rays are read once untimed, and the two take turns going first, so that
      // neither pays the other's cache misses.
      float warm = 0.0f;
      for (int i = 0; i < CHUNK; ++i) warm += rays[first + i].origin.x + rays[first + i].direction.x;
      benchmark::DoNotOptimize(warm);
      auto castOurs = [&] {
        auto start = Clock::now();
        for (int i = 0; i < CHUNK; ++i) {
          engine::TriangleHit hit;
          ours[i] = bvh.Raycast(rays[first + i], query, hit) ? hit.triangleIndex : -1;
          ourT[i] = hit.t;
        }
        return std::chrono::duration<double>(Clock::now() - start).count();
      };
      auto castEmbree = [&] {
        auto start = Clock::now();
        for (int i = 0; i < CHUNK; ++i) theirs[i] = embree.Cast(rays[first + i], theirT[i]);
        return std::chrono::duration<double>(Clock::now() - start).count();
      };
      double ourChunk = 0.0, embreeChunk = 0.0;
      if ((first / CHUNK) % 2 == 0) {
        ourChunk = castOurs();
        embreeChunk = castEmbree();
      } else {
        embreeChunk = castEmbree();
        ourChunk = castOurs();
      }
      ourSeconds += ourChunk;
      embreeSeconds += embreeChunk;
      if (embreeChunk > 0.0) ratios.push_back(ourChunk / embreeChunk);
      for (int i = 0; i < CHUNK; ++i) {
        if ((ours[i] < 0) != (theirs[i] < 0) ||
            (ours[i] >= 0 && std::abs(ourT[i] - theirT[i]) > 1e-4f * std::max(1.0f, theirT[i]))) {
          state.SkipWithError("the BVH and Embree disagree on a ray");
          return;
        }
        if (ours[i] < 0) continue;
        ++hits;
        if (ours[i] == theirs[i]) ++sameTriangle;
      }
    }
  }
  const double casts = static_cast<double>(state.iterations()) * RAY_COUNT;
  state.counters["our_ns_per_ray"] = ourSeconds * 1e9 / casts;
  state.counters["embree_ns_per_ray"] = embreeSeconds * 1e9 / casts;
  std::sort(ratios.begin(), ratios.end());
  state.counters["embree_ratio"] = ratios.empty() ? 0.0 : ratios[ratios.size() / 2];
  state.counters["hit_share"] = static_cast<double>(hits) / casts;
  state.counters["same_triangle"] =
      hits > 0 ? static_cast<double>(sameTriangle) / static_cast<double>(hits) : 0;
  state.counters["triangles"] = bvh.triangleCount();
  if (hits == 0) state.SkipWithError("no ray meets the hat");
  // A ray through a shared edge may meet either triangle there at the same distance; any
  // more than a handful of those means the two disagree.
  else if (hits - sameTriangle > hits / 10000)
    state.SkipWithError("the BVH and Embree name other triangles");
}
BENCHMARK(BM_BvhAgainstEmbree)->Iterations(2)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
