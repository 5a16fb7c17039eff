/*
 * Starts sounds through one private Start method that checks the player's switch, so one-shots,
 * loops and music all obey it. Initialize reads the switch and hooks button taps; Dispose undoes
 * both the hook and the music.
 */
#include "app/base/SoundController.h"

#include "engine/core/Engine.h"
#include "engine/core/Trace.h"
#include "engine/ui/EventSystem.h"

namespace Game::Controllers {

SoundController::SoundController(engine::Engine& engine, engine::audio::IAudioService* audio,
                                 engine::PreferencesStore* preferences)
    : engine_(engine), audio_(audio), preferences_(preferences) {}

SoundController::~SoundController() {
  // Harmless after an earlier Dispose, since the listening flag and the music slot are cleared by
  // the first call.
  Dispose();
}

void SoundController::Initialize() {
  // Only a stored 1 means on; any other number reads as off.
  if (preferences_ != nullptr) isSoundEnabled_ = preferences_->GetInt(IS_SOUND_ENABLED_KEY, 1) == 1;
  if (engine::ui::EventSystem* events = engine::ui::EventSystem::Of(engine_)) {
    tapHandler_ = events->onButtonClick.Add([this] { Play(Sounds::BUTTON_TAP); });
    isListening_ = true;
  }
  if (isSoundEnabled_) StartMusic();
}

void SoundController::Dispose() {
  if (isListening_) {
    if (engine::ui::EventSystem* events = engine::ui::EventSystem::Of(engine_))
      events->onButtonClick.Remove(tapHandler_);
    isListening_ = false;
  }
  StopLoop(music_);
}

void SoundController::SetSoundEnabled(bool isEnabled) {
  // Stored before the early return, so the choice is written even when it equals the current
  // state.
  if (preferences_ != nullptr) preferences_->SetInt(IS_SOUND_ENABLED_KEY, isEnabled ? 1 : 0);
  if (isEnabled == isSoundEnabled_) return;
  isSoundEnabled_ = isEnabled;
  engine::Trace::Write("sound_switch", {{"enabled", isEnabled}});
  if (isEnabled) {
    StartMusic();
  } else {
    // Emptied so that switching on again starts fresh: without an audio service, a slot left
    // active would make StartLoop return early.
    music_ = SoundLoop{};
    if (audio_ != nullptr) audio_->StopAll(0.1f);
  }
  onSoundEnabledChanged.Invoke(isEnabled);
}

engine::audio::VoiceId SoundController::Start(const std::string& name,
                                              const engine::audio::PlayOptions& options) {
  if (!isSoundEnabled_) return 0;
  engine::Trace::Write("sound", {{"name", name}});
  return audio_ != nullptr ? audio_->Play(name, options) : 0;
}

void SoundController::Play(const std::string& name, float volume) {
  Start(name, {.volume = volume});
}

void SoundController::StartLoop(SoundLoop& loop, const std::string& name, float volume) {
  // A loop that the switch or the mixer has ended since is started again.
  if (loop.isActive && (audio_ == nullptr || audio_->IsPlaying(loop.voice))) return;
  // Returns before the slot is marked active, so a loop refused by the switch can be started
  // later.
  if (!isSoundEnabled_) return;
  loop.voice = Start(name, {.volume = volume, .isLoop = true, .fadeIn = 0.04f});
  loop.isActive = true;
}

void SoundController::StopLoop(SoundLoop& loop) {
  if (!loop.isActive) return;
  if (audio_ != nullptr) audio_->Stop(loop.voice, LOOP_FADE);
  // Clearing the slot makes a second stop do nothing.
  loop = SoundLoop{};
}

void SoundController::StartMusic() {
  StartLoop(music_, Sounds::MUSIC, MUSIC_VOLUME);
}

}  // namespace Game::Controllers
