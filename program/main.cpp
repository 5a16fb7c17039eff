// The milliner program: parses the command line, picks the backend and runs the game.
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <CLI/CLI.hpp>

#include "engine/core/Log.h"
#include "engine/platform/NativeDataFolder.h"
#include "engine/render/gl/GlDevice.h"
#include "platform/headless/EglContext.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/sdl/SdlAudioOutput.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/sdl/SdlHaptics.h"
#include "platform/sdl/SdlLinkOpener.h"
#include "program/GameRunner.h"
#include "program/ContactSheet.h"
#include "program/examples/Example.h"

namespace {

// The largest screen side the command line takes. GL ES 3.0 devices make framebuffers of
// at least 2048 pixels a side and desktop ones of 8192 or more; the GL device checks its own.
constexpr int MAX_SCREEN_SIDE = 8192;

// Numeric options are checked here rather than by CLI11's range check, which would print its
// bounds with hundreds of digits and lets nan and infinity through.
struct NumberRule {
  double lowest = 0.0;
  bool isLowestIncluded = true;  // false: the number must be above `lowest`
  double highest = 0.0;
  bool isWhole = false;
};

std::string BoundText(double bound) {
  if (bound == std::floor(bound) && std::fabs(bound) < 1e15)
    return std::to_string(static_cast<long long>(bound));
  char text[32];
  std::snprintf(text, sizeof text, "%g", bound);
  return text;
}

// Why `text` breaks `rule`, or empty when it keeps it.
std::string CheckNumber(const std::string& text, const NumberRule& rule) {
  const std::string got = ", got '" + text + "'";
  const char* begin = text.c_str();
  char* end = nullptr;
  errno = 0;
  double value = 0.0;
  if (rule.isWhole) {
    const long long whole = std::strtoll(begin, &end, 10);
    if (text.empty() || end != begin + text.size()) {
      std::strtod(begin, &end);  // a number, only not a whole one?
      if (!text.empty() && end == begin + text.size()) return "expected a whole number" + got;
      return "expected a number" + got;
    }
    // Out of range for strtoll is far out of any rule's range too.
    value = errno == ERANGE ? (whole < 0 ? -HUGE_VAL : HUGE_VAL) : static_cast<double>(whole);
  } else {
    value = std::strtod(begin, &end);
    if (text.empty() || end != begin + text.size()) return "expected a number" + got;
    if (!std::isfinite(value) && errno != ERANGE) return "expected a finite number" + got;
  }
  if (rule.isLowestIncluded ? !(value >= rule.lowest) : !(value > rule.lowest))
    return std::string("expected a number ") + (rule.isLowestIncluded ? "at least " : "above ") +
           BoundText(rule.lowest) + got;
  if (!(value <= rule.highest)) return "expected a number at most " + BoundText(rule.highest) + got;
  return {};
}

CLI::Validator Number(const NumberRule& rule, const std::string& name) {
  const std::string range = std::string(rule.isLowestIncluded ? "[" : "(") + BoundText(rule.lowest) + ", " +
                            BoundText(rule.highest) + "]";
  return CLI::Validator([rule](std::string& text) { return CheckNumber(text, rule); }, name + " in " + range);
}

constexpr double MAX_FRAME_COUNT = 2147483647.0;
const NumberRule FRAME_TIME{0.0001, true, 1.0, false};        // seconds: a frame of 0.1 ms to 1 s
const NumberRule RUN_SECONDS{0.0, false, 31536000.0, false};  // up to a year
const NumberRule FRAME_COUNT{0.0, false, MAX_FRAME_COUNT, true};
const NumberRule FRAME_INDEX{0.0, true, MAX_FRAME_COUNT, true};
const NumberRule CUSTOMERS{0.0, false, 1000000.0, true};
const NumberRule UNIX_SECONDS{0.0, true, 253402300799.0, true};  // up to the last second of 9999

// "WxH" with both sides whole numbers from 1 to MAX_SCREEN_SIDE.
std::string CheckSize(const std::string& text, glm::ivec2* size) {
  const std::string expected = "expected WxH with sides from 1 to " + std::to_string(MAX_SCREEN_SIDE) +
                               ", for example 540x960, got '" + text + "'";
  const std::size_t x = text.find_first_of("xX");
  if (x == std::string::npos) return expected;
  const NumberRule side{1.0, true, static_cast<double>(MAX_SCREEN_SIDE), true};
  const std::string w = text.substr(0, x), h = text.substr(x + 1);
  // Digits only: no signs or blanks inside the size.
  for (const std::string* part : {&w, &h})
    if (part->empty() || part->find_first_not_of("0123456789") != std::string::npos) return expected;
  if (!CheckNumber(w, side).empty() || !CheckNumber(h, side).empty()) return expected;
  if (size != nullptr) *size = {std::stoi(w), std::stoi(h)};
  return {};
}

// A script the run could not replay is a bad value like any other: found before the run.
const CLI::Validator INPUT_SCRIPT(
    [](std::string& path) -> std::string {
      try {
        program::ReadInputScript(path);
      } catch (const std::exception& e) {
        return e.what();
      }
      return {};
    },
    "FILE");

// The names of the modules' example scenes, for the messages of --example.
std::string ExampleNames() {
  std::string names;
  for (const program::Example& example : program::Examples())
    names += (names.empty() ? "" : ", ") + std::string(example.name);
  return names.empty() ? "none is built" : names;
}

const CLI::Validator EXAMPLE_NAME(
    [](std::string& name) -> std::string {
      if (program::FindExample(name) != nullptr) return {};
      return "no example called '" + name + "' (examples: " + ExampleNames() + ")";
    },
    "NAME");

const CLI::Validator SCREEN_SIZE([](std::string& text) { return CheckSize(text, nullptr); },
                                 "WxH, sides 1 to " + std::to_string(MAX_SCREEN_SIDE));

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
  if (!given.autoplay && !given.inputScript) {
    options.autoplayCustomers = kFallbackCustomers;
    options.isAutoplayRequired = false;  // nobody asked for the bot: a short run is no failure
  }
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

constexpr int EXIT_USAGE = 2;
constexpr const char* EXIT_CODES =
    "Exit codes:\n"
    "  0  the run ended as asked\n"
    "  1  the run failed: it could not start, or a screenshot could not be written\n"
    "  2  bad usage: an unknown option or a bad value, said in one line\n"
    "  3  the run ended before the bot had played the customers --autoplay asked for\n";

int Run(int argc, char** argv) {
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
                       ->check(Number(FRAME_TIME, "SECONDS"));
  auto* framesOpt =
      cli.add_option("--frames", frames, "Quit after N frames")->check(Number(FRAME_COUNT, "N"));
  auto* secondsOpt =
      cli.add_option("--seconds", seconds, "Quit after S seconds")->check(Number(RUN_SECONDS, "SECONDS"));
  auto* traceOpt =
      cli.add_option("--trace", options.tracePath, "Write a JSON-lines trace of the run to FILE");
  auto* scriptOpt =
      cli.add_option("--input-script", options.inputScriptPath, "Feed scripted input events from FILE")
          ->check(CLI::ExistingFile)
          ->check(INPUT_SCRIPT);
  cli.add_option("--size", sizeText, "Screen size WxH in pixels, 540x960 unless given")->check(SCREEN_SIZE);
  cli.add_flag("--no-gpu", noGpu,
               "Use the null render device: the same game logic, nothing drawn. Without it a headless run "
               "draws on the GL device through EGL and stops if no GL context can be made");
  auto* autoplayOpt =
      cli.add_option(
             "--autoplay", options.autoplayCustomers,
             "A bot plays N whole customers with real touches (with --example, N rounds of the example)")
          ->check(Number(CUSTOMERS, "N"));
  cli.add_flag("--autoplay-buttons", options.isAutoplayButtons,
               "The bot also presses the game screen's victory and loose buttons now and then and plays "
               "the windows behind them")
      ->needs(autoplayOpt);
  auto* screenshotOpt =
      cli.add_option("--screenshot", options.screenshotPath, "Write the last frame as a PNG to FILE");
  cli.add_option("--frame-stats", options.frameStatsPath,
                 "Write every frame's wall, CPU and GPU milliseconds and the memory in use to FILE (CSV)");
  cli.add_option("--screenshot-at", options.screenshotFrames,
                 "Also write the frames N,... as FILE-N.png (the --screenshot name, or screenshot.png)")
      ->delimiter(',')
      ->check(Number(FRAME_INDEX, "N"));
  cli.add_option("--remote-settings", options.remoteSettingsPath,
                 "Serve the remote settings in FILE (a JSON object of key to value)")
      ->check(CLI::ExistingFile);
  cli.add_flag("--offline", options.offline,
               "Run without internet: no ads load, remote settings unreachable");
  std::int64_t nowSeconds = 0;
  auto* nowOpt =
      cli.add_option("--now", nowSeconds,
                     "Start the game's UTC clock at UNIX_SECONDS; it then advances with the frame time")
          ->check(Number(UNIX_SECONDS, "UNIX_SECONDS"));
  std::string exampleHelp = "Open a module's example scene instead of the game:";
  for (const program::Example& example : program::Examples())
    exampleHelp += std::string("\n  ") + example.name + ": " + example.description;
  if (program::Examples().empty()) exampleHelp += " none is built";
  cli.add_option("--example", options.example, exampleHelp)->check(EXAMPLE_NAME);
  std::string contactSheet;
  cli.add_option("--contact-sheet", contactSheet,
                 "Draw every level's hat (as it arrives and finished), every decoration, customer and window, "
                 "labelled, into one PNG FILE on the GL device, then exit");
  cli.add_option("--assets", options.assetRoot, "Folder of the authored content")
      ->check(CLI::ExistingDirectory);
  cli.footer(EXIT_CODES);
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    if (e.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success)) return cli.exit(e);  // --help
    // One line, whatever CLI11 found wrong, and one code for every usage error.
    std::string what = e.what();
    for (char& c : what)
      if (c == '\n') c = ' ';
    std::fprintf(stderr, "%s\n", what.c_str());
    return EXIT_USAGE;
  }

  glm::ivec2 size{0};
  CheckSize(sizeText, &size);
  // The contact sheet is drawn headless at phone size on a data folder of its own, so the
  // player's saves are never touched.
  std::string sheetFolder;
  if (!contactSheet.empty()) {
    if (noGpu) {
      std::fprintf(stderr, "--contact-sheet draws on the GL device: it cannot go with --no-gpu\n");
      return EXIT_USAGE;
    }
    headless = true;
    size = {540, 960};
    std::string folderTemplate = (std::filesystem::temp_directory_path() / "milliner-sheet-XXXXXX").string();
    if (mkdtemp(folderTemplate.data()) == nullptr) {
      engine::Log::Error("--contact-sheet: cannot make a temporary data folder");
      return 1;
    }
    sheetFolder = folderTemplate;
    options.dataDir = sheetFolder;
    if (!*fixedOpt) options.fixedDt = 1.0f / 60.0f;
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
    options.frameGraphKey = true;
    options.makeLinkOpener = [] { return std::make_unique<platform::SdlLinkOpener>(); };
    options.makeHaptics = [] { return std::make_unique<platform::SdlHaptics>(); };
    options.makeAudioOutput = [] { return std::make_unique<platform::SdlAudioOutput>(); };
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
    options.makeDevice = [size](engine::Engine& e) -> std::unique_ptr<engine::RenderDevice> {
      auto device = std::make_unique<engine::gl::GlDevice>(e.resources(), engine::gl::GlDevice::Options{});
      engine::Log::Info("drawing on " + device->description());
      // The screen is this device's framebuffer: a size it cannot make ends the run here,
      // before a frame is drawn into nothing.
      if (size.x > device->maxScreenSide() || size.y > device->maxScreenSide())
        throw std::runtime_error("--size " + std::to_string(size.x) + "x" + std::to_string(size.y) +
                                 ": the GL device draws screens of at most " +
                                 std::to_string(device->maxScreenSide()) + " pixels a side");
      return device;
    };
  }

  if (headless) backend = std::make_unique<platform::HeadlessBackend>(size);
  if (!contactSheet.empty()) {
    int code = program::RunContactSheet(options, contactSheet, *backend);
    std::error_code ignored;
    std::filesystem::remove_all(sheetFolder, ignored);
    return code;
  }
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

}  // namespace

int main(int argc, char** argv) {
  // The last net: whatever escapes the run is one error line and a failed run, not an abort.
  // The runner's own end has already saved the records while the exception left Run.
  try {
    return Run(argc, argv);
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("milliner: ") + e.what());
  } catch (...) {
    engine::Log::Error("milliner: an unknown failure ended the run");
  }
  return 1;
}
