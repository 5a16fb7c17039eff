// Per-frame cost of the tween engine: updating many running tweens (also against a bare loop
// doing the same work), and creating and completing tweens.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "engine/tween/TweenManager.h"

namespace {

using engine::tween::Ease;
using engine::tween::LoopType;
using engine::tween::TweenManager;

constexpr float FRAME = 1.0f / 60.0f;

void BM_UpdateRunningFloatTweens(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  TweenManager tweens;
  std::vector<float> values(static_cast<std::size_t>(n), 0.0f);
  for (float& v : values) {
    tweens.To([&v] { return v; }, [&v](float x) { v = x; }, 1.0f, 2.0f).SetLoops(-1, LoopType::Yoyo);
  }
  for (auto _ : state) {
    tweens.Update(FRAME);
    benchmark::DoNotOptimize(values.data());
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_UpdateRunningFloatTweens)->Arg(10000)->Unit(benchmark::kMicrosecond);

// 10 000 running tweens against a bare loop that moves the same 10 000 values the same way
// (each one's time, its yoyo loop, the engine's default ease, the lerp), timed in turns in
// one run: tween_ratio = the median over updates of tween update / bare loop (target <= 3).
void BM_TweensAgainstBareLoop(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  TweenManager tweens;
  std::vector<float> values(static_cast<std::size_t>(n), 0.0f);
  for (float& v : values) {
    tweens.To([&v] { return v; }, [&v](float x) { v = x; }, 1.0f, 2.0f).SetLoops(-1, LoopType::Yoyo);
  }
  struct Bare {
    float start = 0.0f, end = 1.0f;
    double elapsed = 0.0;  // seconds
  };
  std::vector<Bare> bare(static_cast<std::size_t>(n));
  std::vector<float> bareValues(static_cast<std::size_t>(n), 0.0f);
  const double duration = 2.0;
  using Clock = std::chrono::steady_clock;
  double tweenSeconds = 0.0, bareSeconds = 0.0;
  std::vector<double> ratios;
  for (auto _ : state) {
    auto t0 = Clock::now();
    tweens.Update(FRAME);
    auto t1 = Clock::now();
    for (std::size_t i = 0; i < bare.size(); ++i) {
      Bare& b = bare[i];
      b.elapsed += FRAME;
      double loops = b.elapsed / duration;
      auto loop = static_cast<long>(loops);
      auto u = static_cast<float>(loops - static_cast<double>(loop));
      if (loop % 2 == 1) u = 1.0f - u;  // yoyo: every other loop runs backwards
      float e = engine::tween::Evaluate(Ease::OutQuad, u);
      bareValues[i] = b.start + (b.end - b.start) * e;
    }
    benchmark::DoNotOptimize(bareValues.data());
    benchmark::DoNotOptimize(values.data());
    auto t2 = Clock::now();
    const double tween = std::chrono::duration<double>(t1 - t0).count();
    const double bareLoop = std::chrono::duration<double>(t2 - t1).count();
    tweenSeconds += tween;
    bareSeconds += bareLoop;
    if (bareLoop > 0.0) ratios.push_back(tween / bareLoop);
  }
  const double updates = static_cast<double>(state.iterations());
  state.counters["tween_us"] = tweenSeconds * 1e6 / updates;
  state.counters["bare_us"] = bareSeconds * 1e6 / updates;
  std::sort(ratios.begin(), ratios.end());
  state.counters["tween_ratio"] = ratios.empty() ? 0.0 : ratios[ratios.size() / 2];
  // The two must have moved their values alike.
  for (std::size_t i = 0; i < values.size(); ++i)
    if (std::abs(values[i] - bareValues[i]) > 1e-3f) {
      state.SkipWithError("the tweens and the bare loop moved their values apart");
      return;
    }
}
BENCHMARK(BM_TweensAgainstBareLoop)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_UpdateRunningVec3Tweens(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  TweenManager tweens;
  std::vector<glm::vec3> values(static_cast<std::size_t>(n), glm::vec3(0.0f));
  for (glm::vec3& v : values) {
    tweens.To([&v] { return v; }, [&v](glm::vec3 x) { v = x; }, glm::vec3(1.0f, 2.0f, 3.0f), 2.0f)
        .SetEase(Ease::InOutCubic)
        .SetLoops(-1, LoopType::Incremental);
  }
  for (auto _ : state) {
    tweens.Update(FRAME);
    benchmark::DoNotOptimize(values.data());
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_UpdateRunningVec3Tweens)->Arg(10000)->Unit(benchmark::kMicrosecond);

// With an OnUpdate callback on each, as the game's fill and count tweens have.
void BM_UpdateRunningTweensWithCallback(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  TweenManager tweens;
  std::vector<float> values(static_cast<std::size_t>(n), 0.0f);
  float sum = 0.0f;
  for (float& v : values) {
    tweens.To([&v] { return v; }, [&v](float x) { v = x; }, 1.0f, 2.0f)
        .SetLoops(-1, LoopType::Yoyo)
        .OnUpdate([&sum, &v] { sum += v; });
  }
  for (auto _ : state) {
    tweens.Update(FRAME);
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_UpdateRunningTweensWithCallback)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Coin fly-outs: sequences of joined tweens.
void BM_UpdateRunningSequences(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  TweenManager tweens;
  struct Coin {
    glm::vec2 pos{0.0f};
    glm::vec2 size{1.0f};
  };
  std::vector<Coin> coins(static_cast<std::size_t>(n));
  for (Coin& c : coins) {
    auto getPos = [&c] { return c.pos; };
    auto setPos = [&c](glm::vec2 x) { c.pos = x; };
    auto getSize = [&c] { return c.size; };
    auto setSize = [&c](glm::vec2 x) { c.size = x; };
    tweens.Sequence()
        .Append(tweens.To(getPos, setPos, glm::vec2(10.0f, 5.0f), 0.4f))
        .Join(tweens.To(getSize, setSize, glm::vec2(2.0f), 0.4f))
        .Append(tweens.To(getPos, setPos, glm::vec2(100.0f, 500.0f), 0.7f))
        .Join(tweens.To(getSize, setSize, glm::vec2(1.0f), 0.7f))
        .SetLoops(-1);
  }
  for (auto _ : state) {
    tweens.Update(FRAME);
    benchmark::DoNotOptimize(coins.data());
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_UpdateRunningSequences)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Creating a batch of tweens, then one update that completes them all and reclaims their slots.
void BM_CreateAndCompleteTweens(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  TweenManager tweens;
  std::vector<float> values(static_cast<std::size_t>(n), 0.0f);
  for (auto _ : state) {
    for (float& v : values) tweens.To([&v] { return v; }, [&v](float x) { v = x; }, 1.0f, 0.5f);
    tweens.Update(1.0f);
    benchmark::DoNotOptimize(values.data());
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_CreateAndCompleteTweens)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
