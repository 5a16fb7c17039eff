// The paint passes on llvmpipe: the paint pass plus the seam pass over a paint texture of
// 1024² and 2048² texels, against a plain full-texture copy of the same size timed in the
// same iterations. Reports the ratio (paint / copy), which should stay at most 2.5.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/gl/GlDevice.h"
#include "platform/headless/EglContext.h"

namespace {

// A grid of n x n quads over most of UV space, a metre square in the world, so the paint
// pass touches nearly every texel as a hat's texture would.
std::shared_ptr<engine::Mesh> Grid(int n) {
  auto mesh = std::make_shared<engine::Mesh>("Grid");
  for (int y = 0; y <= n; ++y)
    for (int x = 0; x <= n; ++x) {
      float u = static_cast<float>(x) / static_cast<float>(n),
            v = static_cast<float>(y) / static_cast<float>(n);
      mesh->vertices.push_back({u - 0.5f, v - 0.5f, 0.05f * std::sin(u * 6.0f)});
      mesh->uv.push_back({0.02f + 0.96f * u, 0.02f + 0.96f * v});
    }
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      auto i = static_cast<std::uint32_t>(y * (n + 1) + x), row = static_cast<std::uint32_t>(n + 1);
      for (std::uint32_t k : {i, i + row, i + row + 1, i, i + row + 1, i + 1}) mesh->indices.push_back(k);
    }
  mesh->MarkChanged();
  return mesh;
}

struct PaintSetup {
  std::unique_ptr<platform::EglContext> context;
  std::unique_ptr<engine::Engine> engine;
  std::unique_ptr<engine::Graphics> graphics;
  engine::gl::GlDevice* device = nullptr;
};

PaintSetup& Setup() {
  static PaintSetup setup = [] {
    PaintSetup s;
    std::string error;
    s.context = platform::EglContext::Create(&error);
    if (!s.context) return s;
    s.engine = std::make_unique<engine::Engine>(MILLINER_SOURCE_DIR "/assets");
    engine::RegisterRenderTypes(s.engine->types(), s.engine->resources());
    auto device =
        std::make_unique<engine::gl::GlDevice>(s.engine->resources(), engine::gl::GlDevice::Options{});
    s.device = device.get();
    s.graphics = std::make_unique<engine::Graphics>(*s.engine, std::move(device));
    return s;
  }();
  return setup;
}

std::shared_ptr<engine::Material> MakeMaterial(const char* shader) {
  return std::make_shared<engine::Material>(std::make_shared<engine::Shader>(shader), shader);
}

void BM_PaintAndSeamPassesAgainstCopy(benchmark::State& state) {
  PaintSetup& s = Setup();
  if (!s.context) {
    state.SkipWithError("no EGL context");
    return;
  }
  using engine::RenderTexture;
  int size = static_cast<int>(state.range(0));
  auto mesh = Grid(64);
  auto island = std::make_shared<RenderTexture>(size, size, 0, "island");
  island->filterMode = engine::FilterMode::Point;
  auto runTime = std::make_shared<RenderTexture>(size, size, 0, "runTime");
  auto painted = std::make_shared<RenderTexture>(size, size, 0, "painted");
  for (auto& t : {island, runTime, painted}) {
    s.graphics->SetRenderTarget(t);
    s.graphics->ClearRenderTarget(t == island ? glm::vec4(0) : glm::vec4(1));
  }
  auto filler = MakeMaterial("IslandFiller");
  auto checker = MakeMaterial("IslandChecker");
  auto painting = MakeMaterial("Painting");
  painting->SetTexture("_MainTex", painted);
  painting->SetVector("_BrushPos", {0, 0, 0, 0});
  painting->SetFloat("_BrushTransparency", 0.9f);
  s.graphics->globals().SetColor("_BrushColor", {1, 0, 0, 1});
  s.graphics->globals().SetFloat("_BrushSize", 0.2f);
  s.graphics->SetPass(filler, 0);
  s.graphics->SetRenderTarget(island);
  s.graphics->DrawMeshNow(*mesh, glm::mat4(1.0f));
  // The seam plan, made once per mesh as the paint surface does.
  auto plan = std::make_shared<RenderTexture>(size, size, 0, "seamPlan");
  plan->filterMode = engine::FilterMode::Point;
  auto planner = MakeMaterial("SeamPlan");
  s.graphics->Blit(*island, *plan, planner.get());
  checker->SetTexture("_IslandTex", island);
  checker->SetTexture("_SeamPlanTex", plan);
  checker->EnableKeyword("SEAM_PLAN");
  checker->SetTexture("_MainTex", painted);
  // The mesh's longest edge, which the paint surface gives the paint pass so that it skips
  // the triangles out of the brush's reach.
  float longest = 0.0f;
  for (std::size_t i = 0; i + 2 < mesh->indices.size(); i += 3)
    for (std::size_t k = 0; k < 3; ++k)
      longest = std::max(longest, glm::length(mesh->vertices[mesh->indices[i + k]] -
                                              mesh->vertices[mesh->indices[i + (k + 1) % 3]]));
  painting->SetFloat("_PaintReach", longest);
  auto copyTarget = std::make_shared<RenderTexture>(size, size, 0, "copy");
  s.device->Finish();

  using Clock = std::chrono::steady_clock;
  auto seconds = [](Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double>(b - a).count();
  };
  double paintSeconds = 0.0, seamSeconds = 0.0, copySeconds = 0.0;
  for (auto _ : state) {
    // The buffer's three commands, timed pass by pass.
    auto t0 = Clock::now();
    s.graphics->SetRenderTarget(runTime);
    s.device->DrawMesh(*mesh, 0, glm::mat4(1.0f), *painting, -1, s.graphics->globals());
    s.device->Finish();
    auto t1 = Clock::now();
    s.graphics->Blit(*runTime, *painted, checker.get());
    s.device->Finish();
    auto t2 = Clock::now();
    s.graphics->Blit(*runTime, *copyTarget);
    s.device->Finish();
    auto t3 = Clock::now();
    paintSeconds += seconds(t0, t1);
    seamSeconds += seconds(t1, t2);
    copySeconds += seconds(t2, t3);
    state.SetIterationTime(seconds(t0, t2));
  }
  double n = static_cast<double>(state.iterations());
  state.counters["paint_ms"] = benchmark::Counter(paintSeconds * 1000.0 / n);
  state.counters["seam_ms"] = benchmark::Counter(seamSeconds * 1000.0 / n);
  state.counters["copy_ms"] = benchmark::Counter(copySeconds * 1000.0 / n);
  state.counters["paint_over_copy"] =
      benchmark::Counter(copySeconds > 0 ? (paintSeconds + seamSeconds) / copySeconds : 0.0);
}
BENCHMARK(BM_PaintAndSeamPassesAgainstCopy)
    ->Arg(1024)
    ->Arg(2048)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
