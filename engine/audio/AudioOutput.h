// Where the mixer's sound goes: the small contract each platform fulfils (SDL's audio
// device on the desktop, nothing headless, Web Audio in the browser). An output pulls frames
// from the mixer at its own pace, or, when nothing pulls (headless, or a desktop without a
// sound device), mixes the frame's share on the main thread in Pump so voices end on time
// either way.
#pragma once

namespace engine::audio {

class AudioMixer;

class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  // The rate the mixer is made for, in frames per second.
  virtual int sampleRate() const = 0;
  // Starts taking sound from `mixer`, which stays alive until Close. Never fails: without a
  // device it says so in one line and mixes in Pump.
  virtual void Open(AudioMixer& mixer) = 0;
  // Stops taking sound; after it returns the mixer is no longer touched.
  virtual void Close() = 0;
  // Once per frame on the main thread, with the frame's unscaled seconds.
  virtual void Pump(double seconds) = 0;
  // Short name for logs: "headless", "sdl".
  virtual const char* Name() const = 0;
};

}  // namespace engine::audio
