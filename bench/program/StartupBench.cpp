// Start-up of the whole game, from nothing to the first frame that shows the main screen:
// the EGL context, the engine, the project context, the splash, loading, game and UI scenes
// and the frames until the main screen's window is open and drawn (the GPU finished). Each
// run starts on a fresh data folder, as a first launch does.
//
// `cached` starts on the art of the build tree as the game finds it; `png` is the reference
// in the same process: the same pictures copied without anything beside them, so every
// texture comes from its PNG. `null` is the null device on the cached art. Counters (ms):
// main_screen (the figure), worst_frame (the longest frame on the way) and loading_gone (the
// first frame without the loading scene, after the loading bar's authored fill animation).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/contexts/Contexts.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/di/Context.h"
#include "engine/render/gl/GlDevice.h"
#include "platform/headless/EglContext.h"
#include "platform/headless/HeadlessBackend.h"
#include "program/GameRunner.h"
#include "ui/mainscreen/MainScreenWindowView.h"

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// A folder under the system's temporary folder, removed with its contents at the end.
struct ScratchFolder {
  fs::path root;
  explicit ScratchFolder(const char* label) {
    std::string pattern =
        (fs::temp_directory_path() / (std::string("milliner-") + label + "-XXXXXX")).string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    root = pattern;
  }
  ~ScratchFolder() {
    std::error_code ignored;
    fs::remove_all(root, ignored);
  }
};

// The generated art's PNGs alone, so that nothing but the PNGs can serve a texture.
const fs::path& PngOnlyArt() {
  static ScratchFolder folder("startup-png");
  static bool copied = [] {
    fs::path from = fs::path(MILLINER_GENERATED_ASSET_DIR) / "textures";
    fs::create_directories(folder.root / "textures");
    for (const auto& entry : fs::directory_iterator(from))
      if (entry.path().extension() == ".png")
        fs::copy_file(entry.path(), folder.root / "textures" / entry.path().filename());
    return true;
  }();
  (void)copied;
  return folder.root;
}

bool MainScreenOpen(program::GameRunner& runner) {
  engine::Scene* ui = runner.engine().scenes().GetSceneByName("Ui");
  if (ui == nullptr) return false;
  engine::di::Context* context = runner.contexts().ForScene(*ui);
  if (context == nullptr) return false;
  auto* view = context->TryResolve<UI::MainScreen::MainScreenWindowView>();
  return view != nullptr && view->gameObject().activeInHierarchy();
}

enum class Art { Cached, Png };

void Startup(benchmark::State& state, bool gpu, Art art) {
  engine::Log::SetEchoToStderr(false);
  engine::LogCapture log;
  double mainScreen = 0.0, worstFrame = 0.0, loadingGone = 0.0;
  for (auto _ : state) {
    ScratchFolder data("startup-data");
    Clock::time_point start = Clock::now();
    std::unique_ptr<platform::EglContext> context;
    if (gpu) {
      std::string error;
      context = platform::EglContext::Create(&error);
      if (!context) {
        state.SkipWithError(("no EGL context: " + error).c_str());
        return;
      }
    }
    platform::HeadlessBackend backend({540, 960});
    program::RunOptions options;
    options.assetRoot = MILLINER_SOURCE_DIR "/assets";
    options.dataDir = data.root.string();
    if (art == Art::Png) options.fallbackAssetRoots = {PngOnlyArt().string()};
    engine::gl::GlDevice* device = nullptr;
    if (gpu)
      options.makeDevice = [&device](engine::Engine& e) -> std::unique_ptr<engine::RenderDevice> {
        auto made = std::make_unique<engine::gl::GlDevice>(e.resources(), engine::gl::GlDevice::Options{});
        device = made.get();
        return made;
      };
    program::GameRunner runner(options, backend);
    std::string error;
    if (!runner.Start(&error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    double worst = 0.0, shown = 0.0;
    for (int frame = 0; frame < 600 && shown == 0.0; ++frame) {
      Clock::time_point frameStart = Clock::now();
      runner.Frame();
      if (device != nullptr) device->Finish();
      worst = std::max(worst, MsSince(frameStart));
      if (MainScreenOpen(runner)) shown = MsSince(start);
    }
    if (shown == 0.0) {
      const std::vector<std::string> errors = log.Errors();
      state.SkipWithError(
          ("the main screen did not open" + (errors.empty() ? std::string() : ": " + errors.front()))
              .c_str());
      return;
    }
    state.SetIterationTime(shown / 1000.0);
    double gone = 0.0;
    // The loading bar animates on the wall clock: frames until it is full, at most 5 s.
    while (gone == 0.0 && MsSince(start) < 5000.0) {
      runner.Frame();
      if (runner.engine().scenes().GetSceneByName("Loading") == nullptr) gone = MsSince(start);
    }
    mainScreen += shown;
    worstFrame = std::max(worstFrame, worst);
    loadingGone += gone;
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["main_screen_ms"] = mainScreen / n;
  state.counters["worst_frame_ms"] = worstFrame;
  state.counters["loading_gone_ms"] = loadingGone / n;
}

void BM_StartToMainScreen_Gl_Cached(benchmark::State& state) {
  Startup(state, true, Art::Cached);
}
void BM_StartToMainScreen_Gl_Png(benchmark::State& state) {
  Startup(state, true, Art::Png);
}
void BM_StartToMainScreen_Null_Cached(benchmark::State& state) {
  Startup(state, false, Art::Cached);
}

BENCHMARK(BM_StartToMainScreen_Gl_Cached)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartToMainScreen_Gl_Png)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartToMainScreen_Null_Cached)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
