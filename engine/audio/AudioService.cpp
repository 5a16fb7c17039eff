/*
 * Ties the mixer to the engine's events and turns sound names into clips. Play looks a name up in
 * the cache, loads it on first use and hands the mixer a reference to the clip, which clips_ keeps
 * alive. Pausing and the chosen master volume meet in ApplyMaster, so either can change without
 * losing the other. The remaining calls pass straight to the mixer.
 */
#include "engine/audio/AudioService.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace engine::audio {

AudioService::AudioService(Engine& engine, AudioOutput& output)
    : engine_(engine), output_(output), mixer_(std::make_unique<AudioMixer>(output.sampleRate())) {
  // The loader may already be registered on these resources, in which case it is left as it is.
  if (!engine_.resources().HasAssetLoader(typeid(AudioClip))) RegisterAudioClipLoader(engine_.resources());
  output_.Open(*mixer_);
  isOpen_ = true;
  lateTickHandler_ = engine_.onLateTick.Add([this] {
    if (isOpen_) output_.Pump(engine_.time().unscaledDeltaTime());
  });
  pauseHandler_ = engine_.onApplicationPause.Add([this](bool isPaused) {
    isPaused_ = isPaused;
    ApplyMaster();
  });
  // Sound stops with the application, before the scenes that started it are torn down.
  shutdownHandler_ = engine_.onShutdown.Add([this] { mixer_->StopAll(); });
}

AudioService::~AudioService() {
  // The handlers capture this, so they go first. The output is closed before the members are
  // destroyed, because it may still be pulling from the mixer, whose voices point into the samples
  // held by clips_.
  engine_.onLateTick.Remove(lateTickHandler_);
  engine_.onApplicationPause.Remove(pauseHandler_);
  engine_.onShutdown.Remove(shutdownHandler_);
  output_.Close();
  isOpen_ = false;
}

const AudioClip* AudioService::Clip(const std::string& name) {
  auto found = clips_.find(name);
  if (found != clips_.end()) return found->second.get();
  // A name that failed once is not tried again, which spares a load attempt on each Play and keeps
  // the log to one line.
  if (missing_.count(name) != 0) return nullptr;
  try {
    std::shared_ptr<AudioClip> clip = engine_.resources().LoadAsset<AudioClip>(name);
    clips_[name] = clip;
    return clip.get();
  } catch (const std::exception& e) {
    missing_.insert(name);
    Log::Error(std::string("sound: ") + e.what());
    return nullptr;
  }
}

VoiceId AudioService::Play(const std::string& name, const PlayOptions& options) {
  const AudioClip* clip = Clip(name);
  if (clip == nullptr) return 0;
  return mixer_->Play(*clip, options);
}

void AudioService::Stop(VoiceId voice, float fadeSeconds) {
  mixer_->Stop(voice, fadeSeconds);
}

void AudioService::StopAll(float fadeSeconds) {
  mixer_->StopAll(fadeSeconds);
}

void AudioService::SetVolume(VoiceId voice, float volume) {
  mixer_->SetVolume(voice, volume);
}

void AudioService::SetMasterVolume(float volume, float fadeSeconds) {
  masterVolume_ = volume;
  // While paused the volume is only remembered; ApplyMaster brings it in on resume. Setting 0.5
  // during a pause stays silent and then glides to 0.5.
  if (!isPaused_) mixer_->SetMasterVolume(volume, fadeSeconds);
}

void AudioService::ApplyMaster() {
  mixer_->SetMasterVolume(isPaused_ ? 0.0f : masterVolume_, 0.05f);
}

bool AudioService::IsPlaying(VoiceId voice) const {
  return mixer_->IsPlaying(voice);
}

}  // namespace engine::audio
