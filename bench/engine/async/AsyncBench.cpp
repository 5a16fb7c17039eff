// Per-frame cost of the scheduler: many routines waiting a frame, continuations posted and
// drained, and tasks completed by hand whose awaiters resume from the queue.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/async/MainThreadQueue.h"
#include "engine/async/Routine.h"
#include "engine/async/RoutineScheduler.h"
#include "engine/async/TaskCompletionSource.h"

namespace {

using engine::NextFrame;
using engine::Routine;
using engine::RoutineScheduler;

constexpr float kDt = 1.0f / 60.0f;  // seconds

Routine EveryFrame(std::int64_t& resumes) {
  for (;;) {
    co_await NextFrame{};
    ++resumes;
  }
}

// One Tick with `range(0)` routines, each resumed once and suspended again.
void BM_TickRoutinesWaitingNextFrame(benchmark::State& state) {
  std::int64_t resumes = 0;
  RoutineScheduler scheduler([](std::string_view) {});
  for (std::int64_t i = 0; i < state.range(0); ++i) scheduler.Start(EveryFrame(resumes));
  for (auto _ : state) scheduler.Tick(kDt, kDt);
  benchmark::DoNotOptimize(resumes);
  state.SetItemsProcessed(resumes);
}
BENCHMARK(BM_TickRoutinesWaitingNextFrame)->Arg(10000);

// Posts `range(0)` continuations and drains them, as one frame would.
void BM_PostAndDrain(benchmark::State& state) {
  std::int64_t runs = 0;
  engine::MainThreadQueue queue([](std::string_view) {});
  for (auto _ : state) {
    for (std::int64_t i = 0; i < state.range(0); ++i) queue.Post([&runs] { ++runs; });
    queue.Drain();
  }
  benchmark::DoNotOptimize(runs);
  state.SetItemsProcessed(runs);
}
BENCHMARK(BM_PostAndDrain)->Arg(1000)->Arg(10000);

Routine AwaitEach(std::vector<engine::TaskCompletionSource<int>>& sources, std::size_t index,
                  std::int64_t& resumes) {
  for (;;) {
    resumes += co_await sources[index].Task();
  }
}

// `range(0)` routines each awaiting a task that is completed by hand every frame.
void BM_CompleteTasksAwaitedByRoutines(benchmark::State& state) {
  std::int64_t resumes = 0;
  RoutineScheduler scheduler([](std::string_view) {});
  const auto count = static_cast<std::size_t>(state.range(0));
  std::vector<engine::TaskCompletionSource<int>> sources;  // copies would share one task
  for (std::size_t i = 0; i < count; ++i) sources.emplace_back(scheduler);
  for (std::size_t i = 0; i < count; ++i) scheduler.Start(AwaitEach(sources, i, resumes));
  for (auto _ : state) {
    for (std::size_t i = 0; i < count; ++i) {
      engine::TaskCompletionSource<int> done = sources[i];
      sources[i] = engine::TaskCompletionSource<int>(scheduler);  // the next await takes the fresh one
      done.SetResult(1);
    }
    scheduler.Tick(kDt, kDt);
  }
  benchmark::DoNotOptimize(resumes);
  state.SetItemsProcessed(resumes);
}
BENCHMARK(BM_CompleteTasksAwaitedByRoutines)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();
