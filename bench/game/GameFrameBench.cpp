// Milliseconds per frame of the whole game scene at phone size (540x960), headless on the
// GL device: the workshop, a customer and a hat under creation, the tools and the UI. The
// second benchmark lets the bot play a whole customer and reports the median and the 99th
// percentile of every frame, and of the frames with the paint passes running.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/contexts/Contexts.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/di/Context.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/gl/GlDevice.h"
#include "game/creation/controllers/LevelController.h"
#include "platform/headless/EglContext.h"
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

void BM_GameSceneFrame(benchmark::State& state) {
  engine::Log::SetEchoToStderr(false);
  std::string error;
  auto context = platform::EglContext::Create(&error);
  if (!context) {
    state.SkipWithError(("no GL context: " + error).c_str());
    return;
  }
  ScratchFolder scratch;  // outlives the runner, which saves into it when it finishes
  program::RunOptions options;
  options.assetRoot = MILLINER_SOURCE_DIR "/assets";
  options.dataDir = scratch.path + "/data";
  options.fixedDt = 1.0f / 60.0f;
  options.firstScene = "Game";
  options.makeDevice = [](engine::Engine& e) -> std::unique_ptr<engine::RenderDevice> {
    return std::make_unique<engine::gl::GlDevice>(e.resources(), engine::gl::GlDevice::Options{});
  };
  platform::HeadlessBackend backend(glm::ivec2(540, 960));
  program::GameRunner runner(options, backend);
  if (!runner.Start(&error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  for (int i = 0; i < 3; ++i) runner.Frame();
  engine::Scene* scene = runner.engine().scenes().GetSceneByName("Game");
  if (scene == nullptr || runner.contexts().ForScene(*scene) == nullptr) {
    state.SkipWithError("the game scene did not start");
    return;
  }
  runner.contexts().ForScene(*scene)->Resolve<Game::Controllers::LevelController>().StartLevel();
  // The customer walks in (6 s) and the hat falls into place: a frame with everything in it.
  for (int i = 0; i < 60 * 8; ++i) runner.Frame();
  auto& device = static_cast<engine::gl::GlDevice&>(engine::Graphics::Of(runner.engine()).device());
  for (auto _ : state) {
    runner.Frame();
    device.Finish();  // time the GPU's work too, not just its submission
  }
  runner.Finish();
  engine::Log::SetEchoToStderr(true);
}
BENCHMARK(BM_GameSceneFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// The q-quantile of `values` (nearest rank); 0 when empty.
double Quantile(std::vector<double> values, double q) {
  if (values.empty()) return 0.0;
  std::sort(values.begin(), values.end());
  auto rank = static_cast<std::size_t>(q * static_cast<double>(values.size() - 1) + 0.5);
  return values[std::min(rank, values.size() - 1)];
}

// One customer played by the bot from the main screen to the sale, every frame timed from
// its start until the GPU has finished it. The paint passes run while the main camera has
// the painter's command buffers attached.
void BM_BotCustomerFrames(benchmark::State& state) {
  engine::Log::SetEchoToStderr(false);
  std::string error;
  auto context = platform::EglContext::Create(&error);
  if (!context) {
    state.SkipWithError(("no GL context: " + error).c_str());
    return;
  }
  std::vector<double> all, painting;
  for (auto _ : state) {
    ScratchFolder scratch;
    program::RunOptions options;
    options.assetRoot = MILLINER_SOURCE_DIR "/assets";
    options.dataDir = scratch.path + "/data";
    options.fixedDt = 1.0f / 60.0f;
    options.nowUnixSeconds = 1700000000;
    options.autoplayCustomers = 1;
    options.makeDevice = [](engine::Engine& e) -> std::unique_ptr<engine::RenderDevice> {
      return std::make_unique<engine::gl::GlDevice>(e.resources(), engine::gl::GlDevice::Options{});
    };
    platform::HeadlessBackend backend(glm::ivec2(540, 960));
    program::GameRunner runner(options, backend);
    if (!runner.Start(&error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    auto& device = static_cast<engine::gl::GlDevice&>(engine::Graphics::Of(runner.engine()).device());
    for (int frame = 0; frame < 60 * 120; ++frame) {
      const auto start = std::chrono::steady_clock::now();
      const bool goesOn = runner.Frame();
      device.Finish();
      const double ms =
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
      if (frame >= 10) {  // start-up frames load the scenes
        all.push_back(ms);
        engine::Camera* camera = engine::Camera::main(runner.engine());
        if (camera != nullptr && camera->commandBufferCount() > 0) painting.push_back(ms);
      }
      if (!goesOn) break;
    }
    runner.Finish();
  }
  state.counters["frames"] = static_cast<double>(all.size());
  state.counters["median_ms"] = Quantile(all, 0.5);
  state.counters["p99_ms"] = Quantile(all, 0.99);
  state.counters["paint_frames"] = static_cast<double>(painting.size());
  state.counters["paint_median_ms"] = Quantile(painting, 0.5);
  state.counters["paint_p99_ms"] = Quantile(painting, 0.99);
  engine::Log::SetEchoToStderr(true);
}
BENCHMARK(BM_BotCustomerFrames)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace
BENCHMARK_MAIN();
