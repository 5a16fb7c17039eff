// A sound the mixer plays: mono samples at their own rate, loaded once by name from
// "sounds/<name>.wav" among the assets (16-bit PCM, mono or stereo folded to mono) and
// shared. Depends on engine/core.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Asset.h"

namespace engine {
class Resources;
}

namespace engine::audio {

class AudioClip : public Asset {
 public:
  AudioClip(std::string name, std::vector<float> samples, int sampleRate)
      : Asset(std::move(name)), samples_(std::move(samples)), sampleRate_(sampleRate) {}

  const std::vector<float>& samples() const { return samples_; }
  int sampleRate() const { return sampleRate_; }
  double seconds() const { return static_cast<double>(samples_.size()) / sampleRate_; }

 private:
  std::vector<float> samples_;  // -1..1
  int sampleRate_;
};

// Reads a WAV file's bytes; throws ContentError "<file>: <what is wrong>" for anything but
// 16-bit PCM with one or two channels at 8 to 192 kHz, or a file cut short.
AudioClip DecodeWav(const std::string& bytes, const std::string& name, const std::string& file);

// Lets Resources load AudioClip assets by name.
void RegisterAudioClipLoader(Resources& resources);

}  // namespace engine::audio
