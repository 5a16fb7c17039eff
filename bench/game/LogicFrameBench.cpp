// The game's logic per frame on the null device, over a whole bot run of one customer (the
// creation's seven steps, the trade, the walk out) at a fixed 60 frames a second: the median,
// the 99th percentile and the longest frame after start-up, that is after the frame in which
// the game scene first ran. Targets: p99 <= 0.3 ms, no frame above 30 ms. Wall-clock times
// (p99_ms, max_ms) include what the machine's other work takes from the run; the thread's
// own processor time (cpu_p99_ms, cpu_max_ms) does not, nor waits on the disk.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/contexts/Contexts.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "platform/headless/HeadlessBackend.h"
#include "program/GameRunner.h"

namespace {

// The run's data folder, removed with everything in it when the benchmark is done.
struct ScratchFolder {
  ScratchFolder() {
    path = (std::filesystem::temp_directory_path() / "milliner-bench-XXXXXX").string();
    if (mkdtemp(path.data()) == nullptr) throw std::runtime_error("cannot make a temporary folder");
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  std::string path;
};

double ThreadMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

void BM_BotRunLogicFrames(benchmark::State& state) {
  engine::Log::SetEchoToStderr(false);
  std::vector<double> frames, cpuFrames;  // milliseconds, after start-up
  int startUpFrames = 0;
  for (auto _ : state) {
    ScratchFolder scratch;
    program::RunOptions options;
    options.assetRoot = MILLINER_SOURCE_DIR "/assets";
    options.dataDir = scratch.path + "/data";
    options.fixedDt = 1.0f / 60.0f;
    options.autoplayCustomers = 1;
    options.offline = true;
    options.nowUnixSeconds = 1767225600;
    platform::HeadlessBackend backend(glm::ivec2(540, 960));
    program::GameRunner runner(options, backend);
    std::string error;
    if (!runner.Start(&error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    bool isStarted = false;
    for (int frame = 0; frame < 60 * 600; ++frame) {
      auto t0 = std::chrono::steady_clock::now();
      double c0 = ThreadMilliseconds();
      bool isRunning = runner.Frame();
      double c1 = ThreadMilliseconds();
      auto t1 = std::chrono::steady_clock::now();
      if (isStarted) {
        frames.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        cpuFrames.push_back(c1 - c0);
      } else {
        engine::Scene* scene = runner.engine().scenes().GetSceneByName("Game");
        isStarted = scene != nullptr && runner.contexts().ForScene(*scene) != nullptr;
        startUpFrames = frame + 1;
      }
      if (!isRunning) break;
    }
    if (runner.Finish() != 0) {
      state.SkipWithError("the bot did not finish its customer");
      return;
    }
  }
  engine::Log::SetEchoToStderr(true);
  if (frames.size() < 600) {
    state.SkipWithError("the run was too short to measure");
    return;
  }
  auto at = [](std::vector<double>& sorted, double share) {
    return sorted[std::min(sorted.size() - 1,
                           static_cast<std::size_t>(share * static_cast<double>(sorted.size())))];
  };
  std::sort(frames.begin(), frames.end());
  std::sort(cpuFrames.begin(), cpuFrames.end());
  state.counters["frames"] = static_cast<double>(frames.size());
  state.counters["start_up_frames"] = startUpFrames;
  state.counters["median_ms"] = at(frames, 0.5);
  state.counters["p99_ms"] = at(frames, 0.99);
  state.counters["max_ms"] = frames.back();
  state.counters["cpu_p99_ms"] = at(cpuFrames, 0.99);
  state.counters["cpu_max_ms"] = cpuFrames.back();
}
BENCHMARK(BM_BotRunLogicFrames)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
BENCHMARK_MAIN();
