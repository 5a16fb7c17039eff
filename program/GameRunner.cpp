/*
 * Carries one run from start-up to shutdown. Start builds the engine, registers types, creates the
 * services and binds them into the project context, then requests a scene. Frame gathers backend,
 * scripted and bot events into one list, steps the engine with it, takes screenshots and timings,
 * and tests the run's limits. Finish writes the closing screenshot, works out the exit code and
 * takes everything down in a fixed order. The three share services_ and engine_, so Start must
 * succeed before Frame is called, and after Finish a further Frame returns false.
 */
#include "program/GameRunner.h"

#include <cctype>
#include <chrono>
#include <cmath>
#include <ctime>
#include <fstream>
#include <limits>
#include <optional>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "app/AppTypes.h"
#include "content/meshes/MeshAssets.h"
#include "engine/anim/AnimTypes.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/audio/AudioService.h"
#include "engine/contexts/ContextTypes.h"
#include "engine/contexts/Contexts.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Trace.h"
#include "engine/di/BindingBuilder.h"
#include "engine/di/Context.h"
#include "engine/input/Input.h"
#include "engine/particles/ParticleSystems.h"
#include "engine/particles/ParticleTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/platform/NativeDataFolder.h"
#include "engine/platform/PreferencesStore.h"
#include "engine/render/Graphics.h"
#include "engine/render/NullDevice.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/TextureLoader.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ImmediateOverlay.h"
#include "engine/ui/UiTypes.h"
#include "platform/headless/HeadlessAudioOutput.h"
#include "platform/headless/HeadlessHaptics.h"
#include "platform/headless/HeadlessLinkOpener.h"
#include "program/AutoplayBot.h"
#include "program/OutsideServices.h"
#include "program/examples/Example.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace program {

namespace {

using Json = nlohmann::json;

// The whole number at `j`, when it is one within [lowest, highest].
std::optional<std::int64_t> WholeIn(const Json& j, std::int64_t lowest, std::int64_t highest) {
  // The parser stores non-negative whole numbers as unsigned and negative ones as signed, so the
  // two forms are tested apart. Comparing as unsigned keeps a value above the int64 range from
  // wrapping to a negative one. It relies on highest not being negative, which holds for the
  // callers here.
  if (j.is_number_unsigned()) {
    const std::uint64_t value = j.get<std::uint64_t>();
    if (value > static_cast<std::uint64_t>(highest) ||
        (lowest > 0 && value < static_cast<std::uint64_t>(lowest)))
      return std::nullopt;
    return static_cast<std::int64_t>(value);
  }
  // A number written with a fraction or exponent is stored as floating point, so 10.0 is refused
  // even though its value is whole.
  if (!j.is_number_integer()) return std::nullopt;
  const std::int64_t value = j.get<std::int64_t>();
  if (value < lowest || value > highest) return std::nullopt;
  return value;
}

// A screen coordinate: a number a float holds (so neither infinite nor beyond its range).
std::optional<float> Coordinate(const Json& j) {
  if (!j.is_number()) return std::nullopt;
  const double value = j.get<double>();
  // Written as a negated test so that NaN, which fails every comparison, is refused too. The range
  // is checked before the cast because converting a double beyond float's range is undefined: 1e39
  // is turned away here, 540.5 passes.
  if (!(std::fabs(value) <= static_cast<double>(std::numeric_limits<float>::max()))) return std::nullopt;
  return static_cast<float>(value);
}

// One script line's event; throws std::invalid_argument saying what is wrong with it.
ScriptedEvent ReadScriptedEvent(const std::string& line) {
  // Throws without a file or line number; ReadInputScript adds both when it catches the exception.
  auto fail = [](const std::string& why) { throw std::invalid_argument(why); };
  // With exceptions turned off, malformed text yields a discarded value, which is not an object,
  // so bad JSON and a bare number or array end in the same message.
  const Json j = Json::parse(line, nullptr, false);
  if (!j.is_object()) fail("expected one JSON object per line");
  const Json none;
  // Returns a reference to the member, or to the null value above when the name is absent, so a
  // missing field and an explicit null are treated alike. The references stay valid because j and
  // none live until the function returns.
  auto field = [&](const char* name) -> const Json& {
    auto it = j.find(name);
    return it != j.end() ? *it : none;
  };
  ScriptedEvent e;
  const auto frame = WholeIn(field("frame"), 0, std::numeric_limits<std::int64_t>::max());
  if (!frame) fail("\"frame\" must be a frame number (a whole number from 0)");
  e.frame = *frame;
  if (!field("event").is_string()) fail("\"event\" is missing");
  const std::string& kind = field("event").get_ref<const std::string&>();
  using Kind = engine::PlatformEvent::Kind;
  struct Entry {
    const char* name;
    Kind kind;
  };
  // Script names and the platform events they become. A new kind needs a row here, and a branch
  // below if it carries data; quit has no branch because it needs no further field.
  static const Entry kinds[] = {{"down", Kind::PointerDown}, {"move", Kind::PointerMove},
                                {"up", Kind::PointerUp},     {"key_down", Kind::KeyDown},
                                {"key_up", Kind::KeyUp},     {"focus", Kind::Focus},
                                {"pause", Kind::Pause},      {"quit", Kind::Quit}};
  bool known = false;
  for (const Entry& entry : kinds)
    if (kind == entry.name) {
      e.event.kind = entry.kind;
      known = true;
    }
  if (!known) fail("unknown event '" + kind + "'");
  constexpr std::int64_t INT_LOWEST = std::numeric_limits<int>::min();
  constexpr std::int64_t INT_HIGHEST = std::numeric_limits<int>::max();
  if (e.event.kind == Kind::PointerDown || e.event.kind == Kind::PointerMove ||
      e.event.kind == Kind::PointerUp) {
    const auto x = Coordinate(field("x")), y = Coordinate(field("y"));
    if (!x || !y) fail("a pointer event needs numbers \"x\" and \"y\"");
    e.event.position = {*x, *y};
    // Leaving the id out keeps the event's default pointer id. A given id must fit an int:
    // 3000000000 is refused rather than narrowed.
    if (!field("id").is_null()) {
      const auto id = WholeIn(field("id"), INT_LOWEST, INT_HIGHEST);
      if (!id) fail("\"id\" must be a whole number");
      e.event.pointerId = static_cast<int>(*id);
    }
  } else if (e.event.kind == Kind::KeyDown || e.event.kind == Kind::KeyUp) {
    const Json& key = field("key");
    // Empty when key is a string, so the branches below cannot both apply. A one-character string
    // becomes its upper-case character code, "a" giving 65, while a number such as 65 is taken as
    // it stands. A longer string like "F3" matches neither and fails.
    const auto code = WholeIn(key, INT_LOWEST, INT_HIGHEST);
    if (key.is_string() && key.get_ref<const std::string&>().size() == 1)
      e.event.key = std::toupper(static_cast<unsigned char>(key.get_ref<const std::string&>()[0]));
    else if (code)
      e.event.key = static_cast<int>(*code);
    else
      fail("a key event needs \"key\": a letter or a key code");
  } else if (e.event.kind == Kind::Focus || e.event.kind == Kind::Pause) {
    // The flag must be a JSON boolean; 0, 1 and "true" are refused, as is a missing value.
    if (!field("value").is_boolean()) fail("needs \"value\": true or false");
    e.event.flag = field("value").get<bool>();
  }
  return e;
}

}  // namespace

// Entries keep the order of the file and are not sorted by frame, which matters to the way Frame
// hands them out. The first bad entry ends the reading, so a caller gets the whole script or an
// exception.
std::vector<ScriptedEvent> ReadInputScript(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot open input script '" + path + "'");
  std::vector<ScriptedEvent> events;
  std::string line;
  int lineNumber = 0;
  while (std::getline(in, line)) {
    // Counted before blank lines are skipped, so the number in an error message matches the line
    // in a text editor.
    ++lineNumber;
    // The carriage return is in the set so that an empty line of a file with Windows line endings
    // counts as blank.
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    // Every failure, whatever raised it, names the file and the line.
    try {
      events.push_back(ReadScriptedEvent(line));
    } catch (const std::exception& e) {
      throw std::runtime_error(path + ":" + std::to_string(lineNumber) + ": " + e.what());
    }
  }
  // getline stops in the same way at the end of the file and on a read error; bad() tells them
  // apart, so a script cut short by an error is not played as if it were complete.
  if (in.bad()) throw std::runtime_error(path + ": the input script could not be read to its end");
  return events;
}

// Owns what the engine, contexts and graphics refer to by reference or pointer. Most members are
// held by pointer so that Start can create them in order of need and Finish can release them one
// at a time; the lifetimes noted beside them are kept by Finish's resets, not by the order of
// declaration alone.
struct GameRunner::Services {
  engine::tween::TweenManager tweens;
  std::unique_ptr<engine::anim::AnimatorSystem> animators;
  std::unique_ptr<engine::particles::ParticleSystems> particles;
  std::unique_ptr<engine::ui::EventSystem> events;
  std::unique_ptr<engine::ui::ImmediateOverlay> overlay;  // example scenes' and debug panels' controls
  std::unique_ptr<engine::NativeDataFolder> dataFolder;
  std::unique_ptr<engine::Graphics> graphics;
  std::unique_ptr<OutsideServices> outside;  // ads, remote settings, reachability; outlives the contexts
  std::unique_ptr<engine::LinkOpener> linkOpener;           // outlives the contexts
  std::unique_ptr<engine::Haptics> haptics;                 // outlives the contexts
  std::unique_ptr<engine::audio::AudioOutput> audioOutput;  // outlives the audio service
  std::unique_ptr<engine::audio::AudioService> audio;       // outlives the contexts
  // Stays null when no factory is given or the factory returns null; the preferences store then
  // works directly on dataFolder.
  std::unique_ptr<engine::DataFolder> preferencesFolder;    // outlives the preferences store
  std::unique_ptr<engine::PreferencesStore> preferences;    // outlives the contexts
  std::unique_ptr<engine::contexts::Contexts> contexts;
  // At most one of bot and exampleBot is made, according to whether example is set.
  std::unique_ptr<AutoplayBot> bot;
  const Example* example = nullptr;
  std::unique_ptr<ExampleBot> exampleBot;
};

// Stores the options and an empty Services; nothing is opened or built until Start. The backend is
// kept by reference and must outlive the runner.
GameRunner::GameRunner(RunOptions options, engine::Backend& backend)
    : options_(std::move(options)), backend_(backend), services_(std::make_unique<Services>()) {}

// Covers a run whose owner never called Finish, including one where Start failed halfway. The exit
// code is lost on this path, so a caller who needs it calls Finish first.
GameRunner::~GameRunner() {
  Finish();
}

// Valid from the point in Start where the contexts are made until Finish resets them; the pointer
// is not tested.
engine::contexts::Contexts& GameRunner::contexts() {
  return *services_->contexts;
}

bool GameRunner::Start(std::string* error) {
  // Opened before anything else so that the trace covers start-up. Its failure is reported through
  // error directly, without the prefix the catch below adds.
  if (!options_.tracePath.empty() && !engine::Trace::Open(options_.tracePath, error)) return false;
  try {
    // Read before the engine is built, so a malformed script ends start-up early with its file and
    // line in the message.
    if (!options_.inputScriptPath.empty()) script_ = ReadInputScript(options_.inputScriptPath);
    engine_ = std::make_unique<engine::Engine>(options_.assetRoot);
    engine::Engine& e = *engine_;
    if (options_.nowUnixSeconds)
      e.clock().StartAt(engine::UtcClock::TimePoint(std::chrono::seconds(*options_.nowUnixSeconds)));
    for (const std::string& root : options_.fallbackAssetRoots) e.resources().AddFallbackRoot(root);
    // All type registration comes before the scene request at the end of the block, so the types
    // are known by the time a scene is loaded. An example adds its own types after the common
    // ones.
    engine::ui::RegisterUiTypes(e.types());
    engine::anim::RegisterAnimTypes(e.types());
    engine::RegisterRenderTypes(e.types(), e.resources());
    content::RegisterMeshAssets(e.resources());
    engine::RegisterPhysicsTypes(e.types());
    engine::particles::RegisterParticleTypes(e.types());
    engine::contexts::RegisterContextTypes(e.types());
    Core::RegisterAppTypes(e.types());
    // A copy, because an example replaces the scene name while options_ keeps what the caller
    // asked for.
    std::string firstScene = options_.firstScene;
    if (!options_.example.empty()) {
      services_->example = FindExample(options_.example);
      if (services_->example == nullptr)
        throw std::runtime_error("there is no example '" + options_.example + "'");
      services_->example->registerTypes(e.types());
      firstScene = services_->example->scene;
    }

    services_->dataFolder = std::make_unique<engine::NativeDataFolder>(options_.dataDir);
    std::string folderError;
    if (!services_->dataFolder->CreateFolder("", &folderError))
      throw std::runtime_error("cannot use the data folder '" + options_.dataDir + "': " + folderError);
    e.SetDataFolder(services_->dataFolder.get());
    e.SetTweens(&services_->tweens);
    services_->animators = std::make_unique<engine::anim::AnimatorSystem>(e);
    services_->particles = std::make_unique<engine::particles::ParticleSystems>(e);
    services_->events = std::make_unique<engine::ui::EventSystem>(e);
    services_->overlay = std::make_unique<engine::ui::ImmediateOverlay>(e);
    // Tweens advance when the engine raises onTweens, and they get both the scaled and the
    // unscaled frame time. The handler reads engine_ and services_ through this, so the runner
    // must stay at the same address while the engine runs.
    e.onTweens.Add([this] {
      services_->tweens.Update(engine_->time().deltaTime(), engine_->time().unscaledDeltaTime());
    });
    e.input().SetScreenSize(backend_.ScreenSize());
    std::unique_ptr<engine::RenderDevice> device;
    // A factory may be unset or may return null; both lead to the null device. The link opener,
    // haptics and audio output below follow the same pattern, so later code can dereference them
    // without a test.
    if (options_.makeDevice) device = options_.makeDevice(e);
    if (!device) device = std::make_unique<engine::NullDevice>();
    services_->graphics = std::make_unique<engine::Graphics>(e, std::move(device));

    // Made before the contexts because StartProject calls its BindInto, and released after them in
    // Finish.
    services_->outside = std::make_unique<OutsideServices>(e, *services_->dataFolder, options_);

    services_->contexts = std::make_unique<engine::contexts::Contexts>(e);
    engine::Log::Info("Milliner starting on the " + std::string(backend_.Name()) + " backend, data in " +
                      services_->dataFolder->Root());
    if (options_.makeLinkOpener) services_->linkOpener = options_.makeLinkOpener();
    if (!services_->linkOpener) services_->linkOpener = std::make_unique<platform::HeadlessLinkOpener>();
    if (options_.makeHaptics) services_->haptics = options_.makeHaptics();
    if (!services_->haptics) services_->haptics = std::make_unique<platform::HeadlessHaptics>();
    if (options_.makePreferencesFolder)
      services_->preferencesFolder = options_.makePreferencesFolder(*services_->dataFolder);
    services_->preferences = std::make_unique<engine::PreferencesStore>(
        services_->preferencesFolder ? *services_->preferencesFolder : *services_->dataFolder);
    if (options_.makeAudioOutput) services_->audioOutput = options_.makeAudioOutput();
    if (!services_->audioOutput) services_->audioOutput = std::make_unique<platform::HeadlessAudioOutput>();
    services_->audio = std::make_unique<engine::audio::AudioService>(e, *services_->audioOutput);
    // The instances are bound by reference and remain owned by Services. They must therefore exist
    // before this call, which is why the factories run first.
    services_->contexts->StartProject([this](engine::di::Context& project) {
      services_->outside->BindInto(project);
      project.Bind<engine::LinkOpener>().FromInstance(*services_->linkOpener);
      project.Bind<engine::Haptics>().FromInstance(*services_->haptics);
      project.Bind<engine::PreferencesStore>().FromInstance(*services_->preferences);
      project.Bind<engine::audio::IAudioService>().FromInstance(*services_->audio);
    });
    // An example's bot takes precedence over the game's. With autoplayCustomers at 0 neither is
    // made, and Frame skips both.
    if (options_.autoplayCustomers > 0 && services_->example != nullptr) {
      services_->exampleBot = services_->example->makeBot(options_.autoplayCustomers);
    } else if (options_.autoplayCustomers > 0) {
      services_->bot = std::make_unique<AutoplayBot>(options_.autoplayCustomers);
      services_->bot->SetPlaysButtons(options_.isAutoplayButtons);
    }
    // Comes last in the block, once the project bindings and any bot are in place.
    e.scenes().LoadScene(firstScene, engine::LoadSceneMode::Single);
  } catch (const std::exception& ex) {
    // Whatever was built before the exception stays where it is; Finish or the destructor releases
    // it.
    if (error != nullptr) *error = std::string("start-up failed: ") + ex.what();
    return false;
  }
  if (!options_.frameStatsPath.empty()) {
    engine::RenderDevice& device = services_->graphics->device();
    if (!frameStats_.Open(options_.frameStatsPath, device.name(), device.gpuFrameInfo(), error)) return false;
  }
  // Taken after all the building, so the first frame's measured step does not include start-up
  // time.
  lastNow_ = backend_.NowSeconds();
  return true;
}

bool GameRunner::Frame() {
  if (finished_ || !engine_) return false;
  const auto frameStart = std::chrono::steady_clock::now();
  std::vector<engine::PlatformEvent> events;
  backend_.PollEvents(events);
  // The engine still reports the previous frame's index here, so the frame about to run is one
  // higher.
  std::int64_t frame = engine_->frameIndex() + 1;
  // Delivery goes strictly in file order: an entry for frame 10 placed after one for frame 20
  // waits until frame 20. Using <= instead of == lets such a late entry through rather than
  // blocking the rest of the script.
  while (nextScripted_ < script_.size() && script_[nextScripted_].frame <= frame)
    events.push_back(script_[nextScripted_++].event);
  // Bots think after the real and scripted events are collected and add their own to the same
  // list, so the engine sees a single stream of input.
  if (services_->bot) services_->bot->Think(*engine_, *services_->contexts, events);
  if (services_->exampleBot) services_->exampleBot->Think(*engine_, *services_->contexts, events);

  double now = backend_.NowSeconds();
  // A fixed step makes the game's time independent of the machine's speed. The clock reading is
  // stored either way.
  float dt = options_.fixedDt ? *options_.fixedDt : static_cast<float>(now - lastNow_);
  lastNow_ = now;
  engine_->Frame(dt, events);
  // Before presenting: a window's back buffer is undefined once it has been shown.
  if (options_.screenshotKey && engine_->input().GetKeyDown(engine::KeyF12)) SaveScreenshot();
  // Runs after the engine's step, so frameIndex() is now the frame just drawn. A failed write is
  // logged by WriteScreenshot but does not stop the run.
  for (std::int64_t at : options_.screenshotFrames)
    if (at == engine_->frameIndex()) WriteScreenshot(ScreenshotPathAt(at));
  backend_.Present();
  unscaledElapsed_ += engine_->time().unscaledDeltaTime();
  // Frame times for the F3 graph and --frame-stats; the GPU time known now is the last frame's.
  const double frameMs =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - frameStart).count();
  const engine::GpuFrameInfo gpu = services_->graphics->device().gpuFrameInfo();
  engine::FrameGraph& graph = services_->graphics->frameGraph();
  // The graph gets the frame's time less the time spent waiting on the GPU: 16.6 ms with 10 ms of
  // waiting is plotted as 6.6. The statistics further down receive the full time together with the
  // GPU figures.
  graph.Add(static_cast<float>(frameMs - gpu.waitMilliseconds), static_cast<float>(gpu.gpuMilliseconds));
  if (options_.frameGraphKey && engine_->input().GetKeyDown(engine::KeyF3))
    graph.isVisible = !graph.isVisible;
  frameStats_.Add(engine_->frameIndex(), frameMs, gpu);

  if (engine_->quitRequested()) return false;
  // Indexes count from 0, so a limit of 10 ends the run once frame 9 is done.
  if (options_.frames && engine_->frameIndex() + 1 >= *options_.frames) return false;
  // Tested after the frame, so a run can pass its limit by part of a frame: with steps of 0.4 s
  // and a limit of 1.0 it ends at 1.2.
  if (options_.seconds && unscaledElapsed_ >= *options_.seconds) return false;
  return true;
}

bool GameRunner::WriteScreenshot() {
  return WriteScreenshot(options_.screenshotPath);
}

// Turns "out/run.png" at frame 30 into "out/run-30.png", so several captures do not overwrite each
// other or the closing screenshot.
std::string GameRunner::ScreenshotPathAt(std::int64_t frame) const {
  std::string path =
      options_.screenshotPath.empty() ? std::string("screenshot.png") : options_.screenshotPath;
  std::size_t dot = path.rfind('.');
  std::size_t slash = path.rfind('/');
  // A dot before the last slash belongs to a folder, not to an extension. For "out.d/run" the
  // suffix goes at the very end, giving "out.d/run-30".
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) dot = path.size();
  return path.substr(0, dot) + "-" + std::to_string(frame) + path.substr(dot);
}

bool GameRunner::ReadFrame(const char* what, std::vector<std::uint8_t>& rgba, glm::ivec2& size) {
  engine::RenderDevice& device = services_->graphics->device();
  if (device.ReadPixels(nullptr, rgba, size)) return true;
  engine::Log::Error(std::string(what) + ": the " + device.name() + " device has no frame to save");
  return false;
}

// Hands the rows to WritePng in the order the device gave them, unlike SaveScreenshot, which flips
// them before encoding.
bool GameRunner::WriteScreenshot(const std::string& path) {
  std::vector<std::uint8_t> rgba;
  glm::ivec2 size{0};
  if (!ReadFrame("--screenshot", rgba, size)) return false;
  std::string error;
  if (!engine::WritePng(path, rgba, size, &error)) {
    engine::Log::Error("--screenshot: " + error);
    return false;
  }
  engine::Log::Info("screenshot written to " + path);
  return true;
}

// Encodes the PNG in memory instead of straight to a file, so that the data folder can write it in
// one atomic step.
std::string GameRunner::SaveScreenshot() {
  std::vector<std::uint8_t> rgba;
  glm::ivec2 size{0};
  if (!ReadFrame("screenshot", rgba, size)) return {};
  // PNG rows go top first; the device gives them bottom first.
  const std::size_t stride = static_cast<std::size_t>(size.x) * 4;
  std::vector<std::uint8_t> flipped(rgba.size());
  // Row 0 of the output comes from the last source row: with a height of 3, rows 0, 1, 2 are
  // copied from 2, 1, 0.
  for (int row = 0; row < size.y; ++row)
    std::copy_n(
        rgba.begin() + static_cast<std::ptrdiff_t>(stride * static_cast<std::size_t>(size.y - 1 - row)),
        stride, flipped.begin() + static_cast<std::ptrdiff_t>(stride * static_cast<std::size_t>(row)));
  for (std::size_t i = 3; i < flipped.size(); i += 4) flipped[i] = 255;  // what was on screen was opaque
  std::string png;
  // Appending makes the result right whether the encoder delivers the PNG in one piece or several.
  auto append = [](void* context, void* data, int length) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                               static_cast<std::size_t>(length));
  };
  if (stbi_write_png_to_func(append, &png, size.x, size.y, 4, flipped.data(), static_cast<int>(stride)) ==
      0) {
    engine::Log::Error("screenshot: the PNG could not be encoded");
    return {};
  }
  // The stamp comes from the game's clock, so a run started with nowUnixSeconds names its files by
  // that time, shown in the local time zone. The frame index keeps two captures within one second
  // apart.
  std::time_t now = std::chrono::system_clock::to_time_t(engine_->clock().Now());
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  std::string file = engine::DataFolder::Join(
      "Screenshots", "Milliner-" + std::string(stamp) + "-" + std::to_string(engine_->frameIndex()) + ".png");
  std::string error;
  engine::DataFolder& folder = *services_->dataFolder;
  // The folder must exist before the file is written, and the || skips the write when creating it
  // fails, so error holds the reason for the step that failed.
  if (!folder.CreateFolder("Screenshots", &error) || !folder.WriteTextAtomic(file, png, &error)) {
    engine::Log::Error("screenshot: " + error);
    return {};
  }
  std::string path = engine::DataFolder::Join(folder.Root(), file);
  engine::Log::Info("screenshot saved to " + path);
  return path;
}

int GameRunner::Finish() {
  // A second call, such as the destructor's after an explicit Finish, does nothing and returns 0,
  // so the first call's result is the one to keep.
  if (finished_) return 0;
  finished_ = true;
  frameStats_.Close();
  int code = 0;
  // Must come before the teardown, since it reads the last frame from the render device.
  if (engine_ && services_->graphics && !options_.screenshotPath.empty() && !WriteScreenshot()) code = 1;
  // Without a bot this equals the target, so the shortfall test below cannot succeed.
  const int played = services_->bot          ? services_->bot->customersSold()
                     : services_->exampleBot ? services_->exampleBot->roundsPlayed()
                                             : options_.autoplayCustomers;
  if (played < options_.autoplayCustomers) {
    const std::string line = "autoplay: the run ended after " + std::to_string(played) + " of " +
                             std::to_string(options_.autoplayCustomers) +
                             (services_->exampleBot ? " round(s) of the example" : " customer(s)");
    if (options_.isAutoplayRequired) {
      engine::Log::Error(line);
      // A failed screenshot keeps its code 1. Otherwise a required bot that sold 3 of 5 customers
      // makes the run exit with 3.
      if (code == 0) code = EXIT_BOT_UNFINISHED;
    } else {
      engine::Log::Info(line);
    }
  }
  // Application end, in this order: the engine's shutdown phase (the stand-ins stop); each
  // scene, newest first, disposes its context and then destroys its objects; the project
  // context's disposables run (the application controller writes every record, with the save
  // container and all records alive) and then the persistent scene's objects go; only then
  // are the project context's objects freed, with the contexts, before the services they use.
  // The trace closes last, so it has the final saves.
  if (engine_) {
    // An exception from the shutdown is logged and turned into code 1, so the releases below and
    // the closing of the trace still happen.
    try {
      engine_->Shutdown();
    } catch (const std::exception& e) {
      engine::Log::Error(std::string("application end: ") + e.what());
      code = 1;
    }
    services_->contexts.reset();
    services_->audio.reset();  // closes the output before the clips go
    services_->audioOutput.reset();
    services_->outside.reset();
    services_->linkOpener.reset();
    services_->graphics.reset();
    engine_.reset();
    services_->animators.reset();
    services_->particles.reset();
    services_->events.reset();
  }
  // Outside the engine test, because Start may have opened the trace and then failed before the
  // engine existed.
  engine::Trace::Close();
  return code;
}

}  // namespace program
