// The game's way to make sound: start a sound by name, loop it, change its volume, stop it,
// and turn everything down. One implementation mixes in the engine (AudioService); tests
// may bind their own. Depends on the mixer's option types only.
#pragma once

#include <string>

#include "engine/audio/AudioMixer.h"

namespace engine::audio {

class IAudioService {
 public:
  virtual ~IAudioService() = default;
  // Starts the sound `name` (the asset "sounds/<name>.wav"); 0 with one error line (per name)
  // when there is no such sound, or when no voice could be had.
  virtual VoiceId Play(const std::string& name, const PlayOptions& options = {}) = 0;
  // Fades a voice out; ended and unknown voices are ignored.
  virtual void Stop(VoiceId voice, float fadeSeconds = 0.03f) = 0;
  virtual void StopAll(float fadeSeconds = 0.03f) = 0;
  virtual void SetVolume(VoiceId voice, float volume) = 0;
  // 0..1 over everything, gliding there over `fadeSeconds`.
  virtual void SetMasterVolume(float volume, float fadeSeconds = 0.0f) = 0;
  virtual bool IsPlaying(VoiceId voice) const = 0;
};

}  // namespace engine::audio
