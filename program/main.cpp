// The milliner program: parses the command line, picks the backend and runs the game.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <CLI/CLI.hpp>

#include "engine/core/Log.h"
#include "engine/platform/NativeDataFolder.h"
#include "engine/render/gl/GlDevice.h"
#include "platform/headless/EglContext.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/sdl/SdlBackend.h"
#include "program/GameRunner.h"

namespace {

bool ParseSize(const std::string& text, glm::ivec2& size) {
  int w = 0, h = 0;
  char x = 0;
  if (std::sscanf(text.c_str(), "%d%c%d", &w, &x, &h) != 3 || (x != 'x' && x != 'X') || w <= 0 || h <= 0)
    return false;
  size = {w, h};
  return true;
}

// A number above zero, for counts and durations. CLI11's own range check would print its
// upper bound with three hundred digits.
const CLI::Validator ABOVE_ZERO(
    [](std::string& text) -> std::string {
      char* end = nullptr;
      const double value = std::strtod(text.c_str(), &end);
      if (text.empty() || end != text.c_str() + text.size()) return "expected a number, got '" + text + "'";
      if (!(value > 0.0)) return "expected a number above 0, got '" + text + "'";
      return {};
    },
    "NUMBER > 0");

bool IsSet(const char* variable) {
  const char* value = std::getenv(variable);
  return value != nullptr && *value != '\0';
}

// Without these there is no display to ask SDL about (its probing would only print the
// Wayland client's complaint); SDL_VIDEODRIVER still names a driver to try.
bool HasDisplayVariable() {
  return IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY") || IsSet("SDL_VIDEODRIVER");
}

// Which of the options a headless fallback would otherwise fill in were on the command line.
struct GivenOptions {
  bool autoplay = false;
  bool inputScript = false;
  bool trace = false;
  bool screenshot = false;
};

constexpr int kFallbackCustomers = 3;
constexpr const char* kFallbackFolder = "HeadlessRun";  // in the data folder

// Turns a window run into a headless one on a machine that cannot show the window: unless
// the command line says otherwise, the bot plays three customers (paced as the window would
// be) and the run leaves a trace, and its last frame when it draws, in the data folder's
// HeadlessRun. Returns what the run will do, for the line that says so; empty with `*error`
// when that folder cannot be made.
std::string FallBackToHeadless(program::RunOptions& options, const GivenOptions& given, bool draws,
                               std::string* error) {
  if (!given.autoplay && !given.inputScript) options.autoplayCustomers = kFallbackCustomers;
  engine::NativeDataFolder data(options.dataDir);
  const std::string folder = engine::DataFolder::Join(data.Root(), kFallbackFolder);
  std::vector<std::string> outputs;  // what goes to the folder
  if (!given.screenshot && draws) {
    options.screenshotPath = engine::DataFolder::Join(folder, "screenshot.png");
    outputs.push_back("screenshot");
  }
  if (!given.trace) {
    options.tracePath = engine::DataFolder::Join(folder, "trace.jsonl");
    outputs.push_back("trace");
  }
  if (!outputs.empty() && !data.CreateFolder(kFallbackFolder, error)) return {};
  std::string what =
      options.autoplayCustomers > 0
          ? "the bot plays " + std::to_string(options.autoplayCustomers) + " customer(s) headless instead"
          : "running headless instead";
  if (outputs.size() == 2) what += "; its screenshot and trace go to " + folder;
  if (outputs.size() == 1) what += "; its " + outputs[0] + " goes to " + folder;
  return what;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{"Milliner: make hats for the customers of a hat workshop."};
  program::RunOptions options;
  options.assetRoot = MILLINER_ASSET_DIR;
  options.dataDir = engine::NativeDataFolder::DefaultRoot("milliner");
  bool headless = false;
  bool noGpu = false;
  std::string sizeText = "540x960";  // the window's and the headless screen's
  float fixedDt = 0.0f;
  std::int64_t frames = 0;
  double seconds = 0.0;

  cli.add_flag("--headless", headless, "Run without a window");
  cli.add_option("--data-dir", options.dataDir, "Persistent data folder (saves)");
  auto* fixedOpt = cli.add_option("--fixed-dt", fixedDt, "Fixed frame time in seconds, for reproducible runs")
                       ->check(ABOVE_ZERO);
  auto* framesOpt = cli.add_option("--frames", frames, "Quit after N frames")->check(ABOVE_ZERO);
  auto* secondsOpt = cli.add_option("--seconds", seconds, "Quit after S seconds")->check(ABOVE_ZERO);
  auto* traceOpt =
      cli.add_option("--trace", options.tracePath, "Write a JSON-lines trace of the run to FILE");
  auto* scriptOpt =
      cli.add_option("--input-script", options.inputScriptPath, "Feed scripted input events from FILE")
          ->check(CLI::ExistingFile);
  cli.add_option("--size", sizeText, "Screen size WxH in pixels, 540x960 unless given");
  cli.add_flag("--no-gpu", noGpu,
               "Use the null render device: the same game logic, nothing drawn. Without it a headless run "
               "draws on the GL device through EGL and stops if no GL context can be made");
  auto* autoplayOpt = cli.add_option("--autoplay", options.autoplayCustomers,
                                     "A bot plays N whole customers with real touches")
                          ->check(ABOVE_ZERO);
  auto* screenshotOpt =
      cli.add_option("--screenshot", options.screenshotPath, "Write the last frame as a PNG to FILE");
  cli.add_option("--screenshot-at", options.screenshotFrames,
                 "Also write the frames N,... as FILE-N.png (the --screenshot name, or screenshot.png)")
      ->delimiter(',');
  cli.add_option("--remote-settings", options.remoteSettingsPath,
                 "Serve the remote settings in FILE (a JSON object of key to value)")
      ->check(CLI::ExistingFile);
  cli.add_flag("--offline", options.offline,
               "Run without internet: no ads load, remote settings unreachable");
  std::int64_t nowSeconds = 0;
  auto* nowOpt =
      cli.add_option("--now", nowSeconds,
                     "Start the game's UTC clock at UNIX_SECONDS; it then advances with the frame time")
          ->check(CLI::Range(std::int64_t{0}, std::int64_t{253402300799}));
  cli.add_option("--assets", options.assetRoot, "Folder of the authored content")
      ->check(CLI::ExistingDirectory);
  CLI11_PARSE(cli, argc, argv);

  glm::ivec2 size{0};
  if (!ParseSize(sizeText, size)) {
    std::fprintf(stderr, "--size: expected WxH, for example 540x960, got '%s'\n", sizeText.c_str());
    return 2;
  }
  if (*fixedOpt) options.fixedDt = fixedDt;
  if (*framesOpt) options.frames = frames;
  if (*secondsOpt) options.seconds = seconds;
  if (*nowOpt) options.nowUnixSeconds = nowSeconds;

  std::unique_ptr<engine::Backend> backend;
  std::unique_ptr<platform::SdlBackend> sdl;
  if (!headless) {
    std::string noWindow;
    if (!HasDisplayVariable()) {
      noWindow = "no display (neither DISPLAY nor WAYLAND_DISPLAY is set)";
    } else if (platform::SdlBackend::HasDisplay(&noWindow)) {
      platform::SdlWindowOptions window;
      window.size = size;
      std::string windowError;
      sdl = platform::SdlBackend::Open(window, &windowError);
      if (!sdl) noWindow = "the game window cannot open (" + windowError + ")";
    }
    if (!sdl) {
      GivenOptions given;
      given.autoplay = autoplayOpt->count() > 0;
      given.inputScript = scriptOpt->count() > 0;
      given.trace = traceOpt->count() > 0;
      given.screenshot = screenshotOpt->count() > 0;
      std::string error;
      std::string what = FallBackToHeadless(options, given, !noGpu, &error);
      if (what.empty()) {
        engine::Log::Error("no window, and no headless run instead: " + error);
        return 1;
      }
      engine::Log::Info(noWindow + ": " + what);
      headless = true;
    }
  }
  if (sdl) {
    engine::Log::Info("window on SDL's " + sdl->VideoDriver() + " driver: " + sdl->contextDescription());
    if (!noGpu)
      options.makeDevice = [](engine::Engine& e) -> std::unique_ptr<engine::RenderDevice> {
        engine::gl::GlDevice::Options device;
        device.offscreenScreen = false;  // the window's own framebuffer
        return std::make_unique<engine::gl::GlDevice>(e.resources(), device);
      };
    options.screenshotKey = true;
    backend = std::move(sdl);
  }
  // Headless drawing: a surfaceless EGL context that lives as long as the run.
  std::unique_ptr<platform::EglContext> glContext;
  if (headless && !noGpu) {
    std::string eglError;
    glContext = platform::EglContext::Create(&eglError);
    if (!glContext) {
      engine::Log::Error("no GL context for the headless run: " + eglError +
                         " (use --no-gpu to run without drawing)");
      return 1;
    }
    options.makeDevice = [](engine::Engine& e) -> std::unique_ptr<engine::RenderDevice> {
      auto device = std::make_unique<engine::gl::GlDevice>(e.resources(), engine::gl::GlDevice::Options{});
      engine::Log::Info("drawing on " + device->description());
      return device;
    };
  }

  if (headless) backend = std::make_unique<platform::HeadlessBackend>(size);
  program::GameRunner runner(options, *backend);
  std::string error;
  if (!runner.Start(&error)) {
    engine::Log::Error(error);
    runner.Finish();
    return 1;
  }
  // With a fixed frame time the run goes as fast as it can (reproducible, for tests and
  // bots); otherwise frames are paced to the game's target frame rate.
  using Clock = std::chrono::steady_clock;
  auto next = Clock::now();
  while (runner.Frame()) {
    if (options.fixedDt) continue;
    int fps = runner.engine().time().targetFrameRate();
    next += std::chrono::microseconds(1000000 / (fps > 0 ? fps : 60));
    auto now = Clock::now();
    if (next > now)
      std::this_thread::sleep_until(next);
    else
      next = now;  // running late: do not try to catch up
  }
  return runner.Finish();
}
