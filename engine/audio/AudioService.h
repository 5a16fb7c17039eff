// The engine's sound: owns the mixer, loads clips through the resources, opens the
// platform's output and feeds it every frame. Silent while the application is paused. Made by
// the program after the engine and destroyed before it (it holds the engine's frame hooks and
// clips the output may still be reading until it is closed). Depends on engine/core.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/audio/AudioOutput.h"
#include "engine/audio/IAudioService.h"
#include "engine/core/Event.h"
#include "engine/core/Fwd.h"

namespace engine::audio {

class AudioService : public IAudioService {
 public:
  // Opens `output` (which must outlive this) and hooks the engine's frame.
  AudioService(Engine& engine, AudioOutput& output);
  ~AudioService() override;
  AudioService(const AudioService&) = delete;
  AudioService& operator=(const AudioService&) = delete;

  VoiceId Play(const std::string& name, const PlayOptions& options = {}) override;
  void Stop(VoiceId voice, float fadeSeconds = 0.03f) override;
  void StopAll(float fadeSeconds = 0.03f) override;
  void SetVolume(VoiceId voice, float volume) override;
  void SetMasterVolume(float volume, float fadeSeconds = 0.0f) override;
  bool IsPlaying(VoiceId voice) const override;

  AudioMixer& mixer() { return *mixer_; }

 private:
  // The clip of `name`, loaded on first use; null (with one error line per name) when missing.
  const AudioClip* Clip(const std::string& name);
  void ApplyMaster();

  Engine& engine_;
  AudioOutput& output_;
  std::unique_ptr<AudioMixer> mixer_;
  std::map<std::string, std::shared_ptr<AudioClip>> clips_;
  std::set<std::string> missing_;
  float masterVolume_ = 1.0f;
  bool isPaused_ = false;
  HandlerId lateTickHandler_ = 0;
  HandlerId pauseHandler_ = 0;
  HandlerId shutdownHandler_ = 0;
  bool isOpen_ = false;
};

}  // namespace engine::audio
