// The sound output without a sound device: every frame, the mixer mixes that frame's share
// of sound into a scratch buffer that nobody hears, so voices start, loop and end exactly as
// they would on a device. Keeps the loudest sample mixed, for tests. Also the fallback of
// outputs whose device cannot be opened.
#pragma once

#include <array>
#include <cstddef>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioOutput.h"

namespace platform {

class HeadlessAudioOutput : public engine::audio::AudioOutput {
 public:
  static constexpr int SAMPLE_RATE = 44100;
  static constexpr std::size_t BLOCK_FRAMES = 512;

  int sampleRate() const override { return SAMPLE_RATE; }
  void Open(engine::audio::AudioMixer& mixer) override { mixer_ = &mixer; }
  void Close() override { mixer_ = nullptr; }
  // Mixes seconds × rate frames, carrying the fraction of a frame to the next call.
  void Pump(double seconds) override;
  const char* Name() const override { return "headless"; }

  // Largest magnitude mixed so far, and how many frames.
  float peak() const { return peak_; }
  std::size_t framesMixed() const { return framesMixed_; }

 private:
  engine::audio::AudioMixer* mixer_ = nullptr;
  std::array<float, BLOCK_FRAMES * engine::audio::AudioMixer::CHANNELS> block_{};
  double owed_ = 0.0;  // frames not yet mixed
  float peak_ = 0.0f;
  std::size_t framesMixed_ = 0;
};

}  // namespace platform
