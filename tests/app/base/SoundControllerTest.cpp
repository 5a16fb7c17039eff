// The game's sound controller over the real mixer: a fresh player hears music, every sound
// started is a trace line, a held loop starts once and fades when let go, and the switch set
// off silences everything at once, writes itself to the preferences and is still off when the
// game starts again; set on, the music comes back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "app/base/SoundController.h"
#include "engine/audio/AudioService.h"
#include "engine/core/Engine.h"
#include "engine/core/Trace.h"
#include "engine/platform/NativeDataFolder.h"
#include "engine/platform/PreferencesStore.h"
#include "engine/ui/EventSystem.h"
#include "platform/headless/HeadlessAudioOutput.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TraceReader.h"

namespace Game::Controllers {
namespace {

// One run of the game's sound: the engine over the generated sounds, its audio and the
// player's preferences in `data`.
struct SoundRun {
  explicit SoundRun(const test_support::TempFolder& data)
      : folder(data.Path("data").string()), preferences(folder) {
    folder.CreateFolder("", nullptr);
    sounds.Initialize();
  }
  ~SoundRun() { sounds.Dispose(); }

  // Mixes `frames` frames straight from the mixer; the loudest sample.
  float Loudest(std::size_t frames = 2048) {
    std::vector<float> block(frames * 2);
    audio.mixer().Mix(block.data(), frames);
    float most = 0.0f;
    for (float s : block) most = std::max(most, std::fabs(s));
    return most;
  }

  engine::Engine engine{MILLINER_BINARY_DIR "/generated-assets"};
  engine::ui::EventSystem events{engine};
  platform::HeadlessAudioOutput output;
  engine::audio::AudioService audio{engine, output};
  engine::NativeDataFolder folder;
  engine::PreferencesStore preferences;
  SoundController sounds{engine, &audio, &preferences};
};

std::vector<std::string> SoundLines(const std::filesystem::path& trace) {
  std::vector<std::string> names;
  for (const nlohmann::json& line : test_support::ReadTrace(trace))
    if (line.value("kind", "") == "sound") names.push_back(line.value("name", ""));
  return names;
}

class SoundControllerTest : public ::testing::Test {
 protected:
  SoundControllerTest() {
    std::string error;
    EXPECT_TRUE(engine::Trace::Open(temp.Path("trace.jsonl").string(), &error)) << error;
  }
  ~SoundControllerTest() override { engine::Trace::Close(); }
  test_support::TempFolder temp{"sound"};
};

TEST_F(SoundControllerTest, AFreshPlayerHearsMusicAndEverySoundStartedIsTraced) {
  {
    SoundRun run(temp);
    EXPECT_TRUE(run.sounds.IsSoundEnabled());
    run.sounds.Play(Sounds::CONFETTI);
    run.events.onButtonClick.Invoke();
    EXPECT_GT(run.Loudest(), 0.05f);
  }
  engine::Trace::Close();
  EXPECT_EQ(SoundLines(temp.Path("trace.jsonl")),
            (std::vector<std::string>{Sounds::MUSIC, Sounds::CONFETTI, Sounds::BUTTON_TAP}));
}

TEST_F(SoundControllerTest, AHeldLoopStartsOnceAndFadesWhenLetGo) {
  SoundRun run(temp);
  run.sounds.SetSoundEnabled(false);  // only the loop is heard
  run.sounds.SetSoundEnabled(true);
  run.audio.StopAll(0.0f);
  run.Loudest(4096);
  SoundLoop loop;
  run.sounds.StartLoop(loop, Sounds::STEAM);
  run.sounds.StartLoop(loop, Sounds::STEAM);  // still held: nothing new
  EXPECT_TRUE(run.audio.IsPlaying(loop.voice));
  EXPECT_GT(run.Loudest(), 0.05f);
  const engine::audio::VoiceId voice = loop.voice;
  run.sounds.StopLoop(loop);
  EXPECT_FALSE(loop.isActive);
  EXPECT_GT(run.Loudest(256), 0.0f) << "fades, does not cut";
  run.Loudest(static_cast<std::size_t>(SoundController::LOOP_FADE * 44100) + 1024);
  EXPECT_FALSE(run.audio.IsPlaying(voice));
  EXPECT_EQ(run.Loudest(), 0.0f);
  engine::Trace::Close();
  const std::vector<std::string> names = SoundLines(temp.Path("trace.jsonl"));
  EXPECT_EQ(std::count(names.begin(), names.end(), Sounds::STEAM), 1);
}

TEST_F(SoundControllerTest, TheSwitchOffSilencesEverythingAndIsStillOffAfterARestart) {
  {
    SoundRun run(temp);
    SoundLoop loop;
    run.sounds.StartLoop(loop, Sounds::BURNER);
    bool changedTo = true;
    run.sounds.onSoundEnabledChanged.Add([&changedTo](bool isOn) { changedTo = isOn; });
    run.sounds.SetSoundEnabled(false);
    EXPECT_FALSE(changedTo);
    run.sounds.Play(Sounds::TRADE_ACCEPT);
    run.sounds.StartLoop(loop, Sounds::BURNER);
    run.events.onButtonClick.Invoke();
    run.Loudest(44100 / 5);  // the fade-out
    EXPECT_EQ(run.Loudest(), 0.0f);
    EXPECT_EQ(run.preferences.GetInt(SoundController::IS_SOUND_ENABLED_KEY, -1), 0);
  }
  {
    SoundRun again(temp);
    EXPECT_FALSE(again.sounds.IsSoundEnabled());
    EXPECT_EQ(again.Loudest(), 0.0f) << "no music";
    again.sounds.SetSoundEnabled(true);
    EXPECT_GT(again.Loudest(8192), 0.01f) << "the music is back";
  }
  engine::Trace::Close();
  EXPECT_EQ(SoundLines(temp.Path("trace.jsonl")),
            (std::vector<std::string>{Sounds::MUSIC, Sounds::BURNER, Sounds::MUSIC}));
}

TEST_F(SoundControllerTest, WithoutAnAudioServiceOrPreferencesItStillTracesAndKeepsTheSwitchForTheRun) {
  engine::Engine engine{MILLINER_BINARY_DIR "/generated-assets"};
  SoundController sounds(engine, nullptr, nullptr);
  sounds.Initialize();
  SoundLoop loop;
  sounds.StartLoop(loop, Sounds::IRON);
  sounds.StopLoop(loop);
  sounds.SetSoundEnabled(false);
  sounds.Play(Sounds::COINS_FLY);
  EXPECT_FALSE(sounds.IsSoundEnabled());
  sounds.Dispose();
  engine::Trace::Close();
  EXPECT_EQ(SoundLines(temp.Path("trace.jsonl")), (std::vector<std::string>{Sounds::MUSIC, Sounds::IRON}));
}

}  // namespace
}  // namespace Game::Controllers
