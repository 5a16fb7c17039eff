// The browser program: the page's canvas, the game on the GL device over WebGL2, the data
// folder in IndexedDB (mounted and read by the page's start-up script before main runs), and
// the animation-frame callback calling the game's Frame().
#include <emscripten/emscripten.h>

#include <cstdio>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/PreferencesStore.h"
#include "engine/render/gl/GlDevice.h"
#include "platform/web/LocalStorageFolder.h"
#include "platform/web/WebAudioOutput.h"
#include "platform/web/WebBackend.h"
#include "platform/web/WebServices.h"
#include "program/GameRunner.h"
#include "program/ScreenLocator.h"

// The page's hooks (index.html): the error box, and the end of the loading cover.
// clang-format off
EM_JS(void, JsShowError, (const char* message), {
  if (typeof Module.millinerError === "function") Module.millinerError(UTF8ToString(message));
});
// "?trace" in the page's address: the run's trace goes to TRACE_PATH (memory only), for tests.
EM_JS(int, JsWantsTrace, (), { return new URLSearchParams(location.search).has("trace") ? 1 : 0; });
EM_JS(void, JsStarted, (), {
  if (typeof Module.millinerStarted === "function") Module.millinerStarted();
});
// clang-format on

namespace {

struct WebRun {
  std::unique_ptr<platform::WebBackend> backend;
  std::unique_ptr<program::GameRunner> runner;
  double lastFlush = 0.0;
  bool isOver = false;
  bool hasDrawn = false;  // the first frame is on the canvas: the page's loading cover goes
};

WebRun* g_run = nullptr;  // the page's run, once main has made it

constexpr const char* TRACE_PATH = "/tmp/milliner-trace.jsonl";
constexpr double FLUSH_INTERVAL = 5.0;  // seconds: preferences and records written between saves

void ShowError(const std::string& message) {
  JsShowError(message.c_str());
}

void End(WebRun& run) {
  if (run.isOver) return;
  run.isOver = true;
  run.runner->Finish();
  platform::FlushDataFolder();
  emscripten_cancel_main_loop();
}

void RunFrame(void* user) {
  auto& run = *static_cast<WebRun*>(user);
  if (run.isOver) return;
  if (!run.runner->Frame()) {
    End(run);
    return;
  }
  if (!run.hasDrawn) {
    run.hasDrawn = true;
    JsStarted();
  }
  double now = run.backend->NowSeconds();
  if (now - run.lastFlush >= FLUSH_INTERVAL) {
    run.lastFlush = now;
    platform::FlushDataFolder();
  }
}

}  // namespace

// The page's question for tools (Module.millinerLocate in prerun.js): where the game shows the
// object at `path`, as {"min":[x,y],"max":[x,y],"point":[x,y]} in screen pixels from the
// bottom left, or null. Reads the scene and changes nothing.
extern "C" EMSCRIPTEN_KEEPALIVE const char* milliner_web_locate(const char* path) {
  static std::string answer;
  answer = "null";
  if (g_run == nullptr || g_run->runner == nullptr || g_run->isOver || path == nullptr) return answer.c_str();
  if (auto box = program::LocateOnScreen(g_run->runner->engine(), path)) {
    char text[160];
    std::snprintf(text, sizeof text, R"({"min":[%.1f,%.1f],"max":[%.1f,%.1f],"point":[%.1f,%.1f]})",
                  box->min.x, box->min.y, box->max.x, box->max.y, box->point.x, box->point.y);
    answer = text;
  }
  return answer.c_str();
}

int main() {
  static WebRun run;  // lives as long as the page; main returns into the browser's loop
  g_run = &run;
  std::string error;
  run.backend = platform::WebBackend::Open("#canvas", &error);
  if (!run.backend) {
    ShowError("Milliner needs WebGL2, which this browser does not offer.");
    engine::Log::Error(error);
    return 1;
  }
  program::RunOptions options;
  options.assetRoot = "/assets";
  options.fallbackAssetRoots = {"/generated-assets"};
  options.dataDir = "/data";
  if (JsWantsTrace() != 0) options.tracePath = TRACE_PATH;
  options.makeDevice = [](engine::Engine& e) -> std::unique_ptr<engine::RenderDevice> {
    engine::gl::GlDevice::Options device;
    device.offscreenScreen = false;  // the canvas's own framebuffer
    device.canWaitForGpu = false;
    return std::make_unique<engine::gl::GlDevice>(e.resources(), device);
  };
  options.makeLinkOpener = [] { return std::make_unique<platform::WebLinkOpener>(); };
  options.makeHaptics = [] { return std::make_unique<platform::WebHaptics>(); };
  options.isOnline = [] { return platform::IsOnline(); };
  options.makeAudioOutput = [] { return std::make_unique<platform::WebAudioOutput>(); };
  // Preferences.json lives in local storage, the rest of the data folder in IndexedDB.
  options.makePreferencesFolder = [](engine::DataFolder& folder) -> std::unique_ptr<engine::DataFolder> {
    return std::make_unique<platform::LocalStorageFolder>(folder, engine::PreferencesStore::FILE_NAME);
  };
  run.runner = std::make_unique<program::GameRunner>(options, *run.backend);
  if (!run.runner->Start(&error)) {
    engine::Log::Error(error);
    ShowError("The game could not start: " + error);
    End(run);
    return 1;
  }
  // A hidden tab gets no animation frames: the focus loss is played (and saved) at once.
  run.backend->onFocusLost = [] {
    if (run.isOver) return;
    if (!run.runner->Frame()) End(run);
    platform::FlushDataFolder();
  };
  emscripten_set_main_loop_arg(RunFrame, &run, 0, 1);
  return 0;
}
