// The game's sounds: one place that starts them, so the player's sound switch (remembered in
// the preferences store, on by default) holds for every one, the quiet music loop runs while
// the switch is on, every button tap clicks, and each sound started is a trace line
// {"kind":"sound","name":...}. Bound once in the project context; plays through the audio
// service the program binds, and stays silent (still tracing) without one. Depends on
// engine/audio, engine/platform (preferences) and engine/ui (button taps).
#pragma once

#include <string>

#include "engine/audio/IAudioService.h"
#include "engine/core/Event.h"
#include "engine/core/Fwd.h"
#include "engine/di/Deps.h"
#include "engine/di/Lifecycle.h"
#include "engine/platform/PreferencesStore.h"

namespace Game::Controllers {

// The sounds the game has, by the name of their file in sounds/.
namespace Sounds {
inline constexpr const char* MUSIC = "music";
inline constexpr const char* STEAM = "steam_hiss";
inline constexpr const char* SCISSORS = "scissors_snip";
inline constexpr const char* BRUSH = "brush_stroke";
inline constexpr const char* IRON = "iron";
inline constexpr const char* BURNER = "burner";
inline constexpr const char* DECORATION_DROP = "decoration_drop";
inline constexpr const char* CONFETTI = "confetti";
inline constexpr const char* COINS_COUNT = "coins_count";
inline constexpr const char* COINS_FLY = "coins_fly";
inline constexpr const char* TRADE_REFUSE = "trade_refuse";
inline constexpr const char* TRADE_ACCEPT = "trade_accept";
inline constexpr const char* WINDOW_OPEN = "window_open";
inline constexpr const char* WINDOW_CLOSE = "window_close";
inline constexpr const char* BUTTON_TAP = "button_tap";
}  // namespace Sounds

// A looping sound one owner starts and stops (a tool while it works); empty when none plays.
struct SoundLoop {
  engine::audio::VoiceId voice = 0;
  bool isActive = false;
};

class SoundController : public engine::di::IInitializable, public engine::di::IDisposable {
 public:
  static constexpr const char* IS_SOUND_ENABLED_KEY = "isSoundEnabledKey";
  static constexpr float MUSIC_VOLUME = 0.35f;
  static constexpr float LOOP_FADE = 0.12f;  // seconds a held loop takes to fade out

  using Deps = engine::di::Deps<engine::Engine, engine::audio::IAudioService*, engine::PreferencesStore*>;
  SoundController(engine::Engine& engine, engine::audio::IAudioService* audio,
                  engine::PreferencesStore* preferences);
  ~SoundController() override;
  SoundController(const SoundController&) = delete;
  SoundController& operator=(const SoundController&) = delete;

  // Reads the switch (integer preference, 1 on, 0 off, default 1), starts the music when on
  // and listens for button taps.
  void Initialize() override;
  void Dispose() override;

  bool IsSoundEnabled() const { return isSoundEnabled_; }
  // Stores the switch at once; off stops every sound, on starts the music again.
  void SetSoundEnabled(bool isEnabled);

  // Starts a one-shot sound (nothing when the switch is off).
  void Play(const std::string& name, float volume = 1.0f);
  // Starts `name` looping into `loop` unless it already plays there; Stop fades it out.
  void StartLoop(SoundLoop& loop, const std::string& name, float volume = 1.0f);
  void StopLoop(SoundLoop& loop);

  // Raised with the new state when the switch changes.
  engine::Event<bool> onSoundEnabledChanged;

 private:
  engine::audio::VoiceId Start(const std::string& name, const engine::audio::PlayOptions& options);
  void StartMusic();

  engine::Engine& engine_;
  engine::audio::IAudioService* audio_;
  engine::PreferencesStore* preferences_;
  bool isSoundEnabled_ = true;
  SoundLoop music_;
  engine::HandlerId tapHandler_ = 0;
  bool isListening_ = false;
};

}  // namespace Game::Controllers
