// The desktop's sound: SDL's audio device pulls float stereo from the mixer in its callback
// (on SDL's audio thread). When there is no device (no sound server, a CI machine), one
// warning line, and it mixes headless so the game behaves the same.
#pragma once

#include <cstdint>

#include "engine/audio/AudioOutput.h"
#include "platform/headless/HeadlessAudioOutput.h"

namespace platform {

class SdlAudioOutput : public engine::audio::AudioOutput {
 public:
  SdlAudioOutput() = default;
  ~SdlAudioOutput() override;
  SdlAudioOutput(const SdlAudioOutput&) = delete;
  SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

  int sampleRate() const override { return HeadlessAudioOutput::SAMPLE_RATE; }
  void Open(engine::audio::AudioMixer& mixer) override;
  void Close() override;
  void Pump(double seconds) override;
  const char* Name() const override { return isDeviceOpen() ? "sdl" : "headless"; }
  bool isDeviceOpen() const { return device_ != 0; }

 private:
  static void Callback(void* mixer, std::uint8_t* stream, int bytes);
  std::uint32_t device_ = 0;  // SDL_AudioDeviceID
  bool isSubsystemUp_ = false;
  HeadlessAudioOutput fallback_;
};

}  // namespace platform
