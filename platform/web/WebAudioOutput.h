// The browser's sound: a Web Audio context whose script processor pulls float stereo from the
// mixer on the page's own thread (the build has no threads, so no audio worklet). Browsers
// start sound only after a gesture: the context is made on the first touch, click or key,
// and until it runs, or when it cannot start or is suspended, the output mixes headless in
// Pump so voices end on time. The page's side keeps a meter of what it pulled
// (Module.millinerAudio.meter). Nothing here waits on the browser.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/audio/AudioOutput.h"
#include "platform/headless/HeadlessAudioOutput.h"

namespace platform {

class WebAudioOutput : public engine::audio::AudioOutput {
 public:
  static constexpr std::size_t BLOCK_FRAMES = 2048;  // frames a processor call: about 46 ms

  WebAudioOutput() = default;
  ~WebAudioOutput() override;
  WebAudioOutput(const WebAudioOutput&) = delete;
  WebAudioOutput& operator=(const WebAudioOutput&) = delete;

  int sampleRate() const override { return HeadlessAudioOutput::SAMPLE_RATE; }
  void Open(engine::audio::AudioMixer& mixer) override;
  void Close() override;
  void Pump(double seconds) override;
  const char* Name() const override { return isPlaying_ ? "web audio" : "headless"; }

  // The processor's pull: `frames` interleaved stereo frames into the output's buffer, whose
  // address it answers (silence when closed).
  float* MixForPage(std::size_t frames);

 private:
  engine::audio::AudioMixer* mixer_ = nullptr;
  std::vector<float> block_;
  bool isPlaying_ = false;
  bool hasSaidSilent_ = false;
  HeadlessAudioOutput fallback_;
};

}  // namespace platform
