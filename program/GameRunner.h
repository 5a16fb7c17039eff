// One run of the game on a backend: builds the engine and its services, registers the
// content types, opens the first scene, and runs frames until the run is over. Frame()
// is the one function both the native loop and the browser's loop call.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/audio/AudioOutput.h"
#include "engine/core/Engine.h"
#include "engine/platform/Backend.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/LinkOpener.h"

namespace engine::contexts {
class Contexts;
}
#include "engine/render/RenderDevice.h"
#include "program/FrameStats.h"

namespace program {

struct RunOptions {
  std::string assetRoot;  // folder holding scenes/ and resources/
  // Searched after it: the art drawn at build time, unless the caller says otherwise.
  std::vector<std::string> fallbackAssetRoots{MILLINER_GENERATED_ASSET_DIR};
  std::string dataDir;                 // persistent data folder
  std::optional<float> fixedDt;        // seconds per frame; wall clock when unset
  std::optional<std::int64_t> frames;  // stop after this many frames
  std::optional<double> seconds;       // stop after this much unscaled time
  std::string tracePath;               // JSON-lines trace, none when empty
  std::string inputScriptPath;         // scripted input events, none when empty
  int autoplayCustomers = 0;           // a bot plays this many customers (example rounds); 0: nobody
  bool isAutoplayButtons = false;      // the bot also plays the victory and loose buttons' windows
  // A run that ends before the bot has sold them all exits with EXIT_BOT_UNFINISHED; off when
  // the bot only stands in for a person who could not have the window.
  bool isAutoplayRequired = true;
  std::string firstScene = "Splash";
  // A module's example scene to run instead of the game (Examples.cpp); none when empty. Its
  // scene replaces firstScene, and with autoplayCustomers its bot plays that many rounds.
  std::string example;
  // Makes the render device once the engine exists; the null device when unset.
  std::function<std::unique_ptr<engine::RenderDevice>(engine::Engine&)> makeDevice;
  // Makes the service that opens web links, bound in the project context; when unset, the
  // headless one that only traces the link.
  std::function<std::unique_ptr<engine::LinkOpener>()> makeLinkOpener;
  // Makes the device's haptics, bound in the project context; when unset, the headless one
  // that only traces what it would play.
  std::function<std::unique_ptr<engine::Haptics>()> makeHaptics;
  // Makes the sound output the game's audio service plays through; when unset, the headless
  // one that mixes into nothing.
  std::function<std::unique_ptr<engine::audio::AudioOutput>()> makeAudioOutput;
  // Makes the folder the preferences store keeps its file in, over the data folder; the data
  // folder itself when unset.
  std::function<std::unique_ptr<engine::DataFolder>(engine::DataFolder&)> makePreferencesFolder;
  std::string screenshotPath;                  // PNG of the last frame at the end of the run, none when empty
  std::vector<std::int64_t> screenshotFrames;  // also a PNG at each of these frames: FILE-<frame>.png
  bool screenshotKey = false;      // F12 saves the frame as a PNG in the data folder's Screenshots
  bool frameGraphKey = false;      // F3 shows and hides the frame-time graph
  std::string frameStatsPath;      // CSV of every frame's times and memory (FrameStats), none when empty
  std::string remoteSettingsPath;  // JSON object the remote-settings store serves, none when empty
  bool offline = false;            // no internet reachability, remote settings unreachable
  // Whether the device has a connection now, as the platform reports it, asked every frame;
  // a change is a log line and moves the ads' reachability. When unset, `offline` holds for the run.
  std::function<bool()> isOnline;
  // The game's UTC clock starts at these Unix seconds and then moves with the frame time;
  // the system clock when unset.
  std::optional<std::int64_t> nowUnixSeconds;
};

// A scripted platform event, delivered at the start of frame `frame`.
struct ScriptedEvent {
  std::int64_t frame = 0;
  engine::PlatformEvent event;
};

// Reads an input script: one JSON object per line, e.g.
// {"frame":10,"event":"down","x":540,"y":900} with events down, move, up, key_down,
// key_up (with "key": a letter or a code), focus and pause (with "value": true|false), quit.
// Throws std::runtime_error "<file>:<line>: <what is wrong>" on a malformed entry.
std::vector<ScriptedEvent> ReadInputScript(const std::string& path);

// Finish()'s exit codes besides 0 (the run ended as asked) and 1 (the run failed).
constexpr int EXIT_BOT_UNFINISHED = 3;  // the run ended before the bot had played its customers

class GameRunner {
 public:
  GameRunner(RunOptions options, engine::Backend& backend);
  ~GameRunner();

  // Builds everything and requests the first scene; false with a reason on failure.
  bool Start(std::string* error);
  // Runs one frame; false once the run is over (quit requested or a limit reached).
  bool Frame();
  // Application end: every context disposed, the trace closed. Returns the exit code: 0,
  // 1 when a screenshot or the end itself failed, else EXIT_BOT_UNFINISHED when it applies.
  int Finish();

  engine::Engine& engine() { return *engine_; }
  // The dependency contexts of the run (project and scenes), for tools and tests.
  engine::contexts::Contexts& contexts();
  // Saves the frame just drawn as "Screenshots/Milliner-<date>-<time>-<frame>.png" in the
  // data folder and logs where; the full path, or empty (with an error line) on failure.
  std::string SaveScreenshot();

 private:
  struct Services;
  // Writes the last frame drawn to options_.screenshotPath; false with an error line.
  bool WriteScreenshot();
  bool WriteScreenshot(const std::string& path);
  // The last frame on screen, rows bottom first; false with an error line naming `what`.
  bool ReadFrame(const char* what, std::vector<std::uint8_t>& rgba, glm::ivec2& size);
  // The screenshot file's name with "-<frame>" before its extension.
  std::string ScreenshotPathAt(std::int64_t frame) const;
  RunOptions options_;
  engine::Backend& backend_;
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<Services> services_;
  std::vector<ScriptedEvent> script_;
  std::size_t nextScripted_ = 0;
  double lastNow_ = 0.0;
  FrameStats frameStats_;
  double unscaledElapsed_ = 0.0;
  bool finished_ = false;
};

}  // namespace program
