// The mixer: a fixed set of voices, each playing one clip (once or looping) at its own
// volume and pitch, summed into interleaved stereo for the platform's sound output. The game
// talks to it from the main thread; the output calls Mix() from wherever it runs (SDL's audio
// thread, the main loop headless). The two sides meet only through a fixed ring of commands
// and a few atomics: Mix() never locks, waits or allocates. Depends on nothing but AudioClip.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>

#include "engine/audio/AudioClip.h"

namespace engine::audio {

// A playing sound; 0 is no sound.
using VoiceId = std::uint32_t;

struct PlayOptions {
  float volume = 1.0f;  // 0..1 of the clip's own level
  bool isLoop = false;  // plays until stopped
  float pitch = 1.0f;   // playback speed, 0.25..4
  float fadeIn = 0.0f;  // seconds from silence to the volume
};

class AudioMixer {
 public:
  static constexpr int MAX_VOICES = 24;
  static constexpr std::size_t COMMAND_CAPACITY = 256;  // commands between two Mix calls
  static constexpr float RAMP_SECONDS = 0.005f;         // every volume change glides this long
  static constexpr int CHANNELS = 2;

  explicit AudioMixer(int sampleRate);

  // Main thread. `clip` must outlive its voice (clips live as long as the resources).
  // 0 when the command ring is full (many commands and no Mix for a while).
  VoiceId Play(const AudioClip& clip, const PlayOptions& options = {});
  // Fades the voice out over `fadeSeconds` and frees it; an ended or unknown voice is ignored.
  void Stop(VoiceId voice, float fadeSeconds = 0.03f);
  void StopAll(float fadeSeconds = 0.03f);
  void SetVolume(VoiceId voice, float volume);
  // Scales everything, 0..1; glides there over `fadeSeconds` (at least RAMP_SECONDS).
  void SetMasterVolume(float volume, float fadeSeconds = 0.0f);
  // Whether the voice is still sounding (or about to start).
  bool IsPlaying(VoiceId voice) const;
  int sampleRate() const { return sampleRate_; }

  // The output's side: writes `frames` frames of interleaved stereo into `out` (replacing what
  // was there). Realtime-safe.
  void Mix(float* out, std::size_t frames);
  // Voices sounding at the end of the last Mix, for tests and benchmarks.
  int activeVoices() const { return activeVoices_.load(std::memory_order_relaxed); }

 private:
  enum class CommandKind : std::uint8_t { Play, Stop, StopAll, Volume, Master };
  struct Command {
    CommandKind kind = CommandKind::Play;
    VoiceId voice = 0;
    const AudioClip* clip = nullptr;
    PlayOptions options;
    float value = 0.0f;  // volume, or fade seconds
  };
  struct Voice {
    VoiceId id = 0;  // 0: free
    const float* samples = nullptr;
    std::size_t length = 0;
    double position = 0.0;  // in the clip's samples
    double step = 1.0;      // clip samples per output frame
    bool isLoop = false;
    bool isStopping = false;
    float gain = 0.0f;
    float target = 0.0f;
    float gainStep = 0.0f;  // per frame, towards target
  };

  bool Push(const Command& command);
  void Apply(const Command& command);
  void Glide(Voice& voice, float target, float seconds) const;
  void Free(int slot);
  // A free slot, else the one-shot nearest its end, else -1.
  int SlotForNewVoice() const;

  int sampleRate_;
  std::array<Command, COMMAND_CAPACITY> commands_{};
  std::atomic<std::size_t> head_{0};  // written by the main thread
  std::atomic<std::size_t> tail_{0};  // written by Mix
  VoiceId nextVoice_ = 1;             // main thread

  // Mix's side only.
  std::array<Voice, MAX_VOICES> voices_{};
  float master_ = 1.0f;
  float masterTarget_ = 1.0f;
  float masterStep_ = 0.0f;

  // Read by the main thread.
  std::array<std::atomic<VoiceId>, MAX_VOICES> sounding_{};
  std::atomic<VoiceId> started_{0};  // the newest voice a Play command of which Mix has taken
  std::atomic<int> activeVoices_{0};
};

}  // namespace engine::audio
