// The real game window on a virtual X display: a person's clicks and drags, sent from outside
// the process with xdotool to window coordinates, press Play, close the interstitial if one
// comes, and play the first step the player drives (steaming) over the hat. The trace shows
// the game screen and the step's progress. Skipped only when Xvfb cannot start here.
#include <gtest/gtest.h>

#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/ProgramRun.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TraceReader.h"

namespace fs = std::filesystem;
using nlohmann::json;
using namespace std::chrono_literals;

namespace {

constexpr int kWidth = 540;  // the window, in pixels
constexpr int kHeight = 960;

// `name` found in PATH, or empty.
std::string FindTool(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::istringstream folders(path != nullptr ? path : "/usr/bin:/bin");
  for (std::string folder; std::getline(folders, folder, ':');) {
    const fs::path candidate = fs::path(folder) / name;
    if (!folder.empty() && ::access(candidate.c_str(), X_OK) == 0) return candidate.string();
  }
  return {};
}

// An Xvfb server on the first free display from :90, ended with SIGTERM so that it removes
// its lock and socket.
class VirtualDisplay {
 public:
  // Null with the reason in `*why` when no server would start.
  static std::unique_ptr<VirtualDisplay> Start(std::string* why) {
    const std::string xvfb = FindTool("Xvfb");
    if (xvfb.empty()) {
      *why = "Xvfb is not installed (scripts/install-deps.sh test installs it)";
      return nullptr;
    }
    for (int number = 90; number < 130; ++number) {
      const std::string lock = "/tmp/.X" + std::to_string(number) + "-lock";
      const std::string socket = "/tmp/.X11-unix/X" + std::to_string(number);
      if (fs::exists(lock) || fs::exists(socket)) continue;
      auto display = std::unique_ptr<VirtualDisplay>(new VirtualDisplay);
      display->name_ = ":" + std::to_string(number);
      display->server_ = std::make_unique<test_support::ProgramRun>(
          xvfb, std::vector<std::string>{display->name_, "-screen", "0", "720x1280x24", "-nolisten", "tcp"});
      const auto deadline = std::chrono::steady_clock::now() + 10s;
      while (std::chrono::steady_clock::now() < deadline && !display->server_->HasEnded() &&
             !fs::exists(socket))
        std::this_thread::sleep_for(20ms);
      if (!display->server_->HasEnded() && fs::exists(socket)) return display;
      *why = "Xvfb " + display->name_ + " " + display->server_->Wait(5s).Describe();
    }
    return nullptr;
  }
  ~VirtualDisplay() {
    server_->Signal(SIGTERM);
    server_->Wait(10s);
  }
  const std::string& name() const { return name_; }

 private:
  VirtualDisplay() = default;
  std::string name_;
  std::unique_ptr<test_support::ProgramRun> server_;
};

// xdotool on the virtual display; fails the test when a command does not succeed.
class Pointer {
 public:
  explicit Pointer(std::string tool) : tool_(std::move(tool)) {}

  // The id of the game's window once it is mapped; empty (with a failure) when none comes.
  std::string FindWindow() {
    auto run =
        test_support::RunProgram(tool_, {"search", "--sync", "--onlyvisible", "--name", "^Milliner$"}, 60s);
    EXPECT_TRUE(run.exited && run.exitCode == 0) << "xdotool search: " << run.Describe();
    std::istringstream ids(run.out);
    ids >> window_;
    return window_;
  }
  void MoveTo(double x, double y) {
    Run({"mousemove", "--window", window_, std::to_string(std::lround(x)), std::to_string(std::lround(y))});
  }
  void Down() { Run({"mousedown", "1"}); }
  void Up() { Run({"mouseup", "1"}); }
  void Click(double x, double y) {
    MoveTo(x, y);
    Down();
    std::this_thread::sleep_for(120ms);  // a tap lasts a few frames
    Up();
  }

 private:
  void Run(const std::vector<std::string>& args) {
    auto run = test_support::RunProgram(tool_, args, 20s);
    EXPECT_TRUE(run.exited && run.exitCode == 0) << "xdotool " << args[0] << ": " << run.Describe();
  }
  std::string tool_;
  std::string window_;
};

// The finished lines of a running program's trace, gathered as they come.
struct LiveTrace {
  explicit LiveTrace(const fs::path& path) : follower(path) {}
  // Reads what is new; true when a line matching `test` is among all the lines read so far.
  template <class Test>
  bool Has(Test test) {
    for (json& line : follower.NewLines()) lines.push_back(std::move(line));
    for (const json& line : lines)
      if (test(line)) return true;
    return false;
  }
  // Waits up to `limit` for a line matching `test`, while `program` runs.
  template <class Test>
  bool WaitFor(test_support::ProgramRun& program, std::chrono::seconds limit, Test test) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline && !program.HasEnded()) {
      if (Has(test)) return true;
      std::this_thread::sleep_for(50ms);
    }
    return Has(test);
  }
  test_support::TraceFollower follower;
  std::vector<json> lines;
};

auto WindowShown(const std::string& controller) {
  return [controller](const json& j) {
    return j["kind"] == "window" && (j["event"] == "show" || j["event"] == "show_modal") &&
           j["name"] == controller;
  };
}
auto Signal(const std::string& name) {
  return [name](const json& j) { return j["kind"] == "signal" && j["name"] == name; };
}

TEST(WindowRun, PlayAndTheFirstStepArePlayedWithPointerEventsFromOutside) {
  std::string why;
  std::unique_ptr<VirtualDisplay> display = VirtualDisplay::Start(&why);
  if (!display) GTEST_SKIP() << "no virtual X display: " << why;
  const std::string xdotool = FindTool("xdotool");
  ASSERT_FALSE(xdotool.empty()) << "xdotool is not installed (scripts/install-deps.sh test installs it)";
  ::setenv("DISPLAY", display->name().c_str(), 1);
  ::unsetenv("WAYLAND_DISPLAY");
  ::unsetenv("SDL_VIDEODRIVER");
  // On SDL's x11 driver the system's D-Bus, X11 and Mesa libraries keep allocations to the end
  // that the leak checker of a sanitized build reports as the game's; the same game code runs
  // leak-checked in the headless tests.
  const char* asan = std::getenv("ASAN_OPTIONS");
  ::setenv("ASAN_OPTIONS",
           ((asan != nullptr && *asan != '\0' ? std::string(asan) + ":" : "") + "detect_leaks=0").c_str(), 1);

  test_support::TempFolder folder("window");
  const fs::path tracePath = folder.Path("trace.jsonl");
  // The wall clock paces the run, as for a person; the frame limit only ends a run that hangs.
  test_support::ProgramRun game(
      MILLINER_PROGRAM, {"--data-dir", folder.Path("data").string(), "--trace", tracePath.string(), "--size",
                         "540x960", "--frames", "60000"});
  LiveTrace trace(tracePath);
  Pointer pointer(xdotool);
  ASSERT_FALSE(pointer.FindWindow().empty()) << "no game window on " << display->name();
  ASSERT_TRUE(trace.WaitFor(game, 120s, WindowShown("MainScreenWindowController")))
      << "no main screen; " << game.Wait(1s).Describe();
  ASSERT_TRUE(trace.WaitFor(game, 60s, [](const json& j) {
    return j["kind"] == "scene" && j["event"] == "unloaded" && j["name"] == "Loading";
  })) << "the loading screen never went";

  // Play: the big button low on the main screen (the UI canvas is 1080x1920, scaled to the window).
  const double scale = std::sqrt((kWidth / 1080.0) * (kHeight / 1920.0));
  auto gameScreen = WindowShown("GameScreenWindowController");
  const auto requested = [](const json& j) {
    return j["kind"] == "ad" && j["event"] == "interstitial_request";
  };
  for (int attempt = 0; attempt < 3 && !trace.Has(requested); ++attempt) {
    pointer.Click(kWidth / 2.0, kHeight - (300 + 133) * scale);
    trace.WaitFor(game, 20s, requested);
  }
  ASSERT_TRUE(trace.Has(requested)) << "Play did not answer the click";

  // An interstitial may come first: once its countdown is over, its close button answers in
  // the top right corner.
  for (int attempt = 0; attempt < 5 && !trace.WaitFor(game, 5s, gameScreen); ++attempt)
    pointer.Click(kWidth - 110 * scale, 110 * scale);
  ASSERT_TRUE(trace.WaitFor(game, 30s, gameScreen)) << "the game screen never showed";

  // The customer comes, preparing runs by itself, then steaming waits for the finger.
  ASSERT_TRUE(trace.WaitFor(game, 120s, Signal("CreationStarted"))) << "no customer came";
  ASSERT_TRUE(trace.WaitFor(game, 60s, Signal("StepSwitchFinished"))) << "preparing never ended";
  const std::size_t steamingFrom = trace.lines.size();
  auto steamingProgress = [&] {
    double best = 0.0;
    for (std::size_t i = steamingFrom; i < trace.lines.size(); ++i)
      if (Signal("StepProgressBarUpdate")(trace.lines[i]))
        best = std::max(best, trace.lines[i]["value"].get<double>());
    return best;
  };
  auto steamingDone = [&] {
    for (std::size_t i = steamingFrom; i < trace.lines.size(); ++i)
      if (Signal("StepFinished")(trace.lines[i])) return true;
    return false;
  };
  // Rub the steamer over the hat in the middle of the screen, as a person does, held down.
  pointer.MoveTo(kWidth * 0.5, kHeight * 0.5);
  pointer.Down();
  const auto deadline = std::chrono::steady_clock::now() + 150s;
  for (int move = 0; std::chrono::steady_clock::now() < deadline && !game.HasEnded(); ++move) {
    const double t = move * 0.15;
    pointer.MoveTo(kWidth * (0.5 + 0.18 * std::sin(t)), kHeight * (0.5 + 0.1 * std::sin(t * 0.37)));
    std::this_thread::sleep_for(40ms);
    trace.Has([](const json&) { return false; });  // read what came
    if (steamingDone()) break;
  }
  pointer.Up();
  EXPECT_GT(steamingProgress(), 0.0) << "the held pointer steamed nothing";
  EXPECT_TRUE(steamingDone()) << "steaming did not finish; its progress reached " << steamingProgress();

  game.Signal(SIGTERM);
  test_support::ProgramResult end = game.Wait(60s);
  EXPECT_TRUE(end.exited && end.exitCode == 0) << end.Describe();
  const std::vector<json> all = test_support::ReadTrace(tracePath);
  EXPECT_FALSE(test_support::LinesOfKind(all, "save").empty()) << "the window's end saved nothing";
}

}  // namespace
