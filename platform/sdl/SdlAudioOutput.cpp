/*
 * Plays the mixer through an SDL audio device, or mixes without one when SDL cannot provide it.
 * Open leaves exactly one of the two paths active: the device, whose callback pulls sound, or the
 * fallback, which Pump drives. Close shuts down both and can be called repeatedly.
 */
#include "platform/sdl/SdlAudioOutput.h"

#include <SDL2/SDL.h>

#include <string>
#include <type_traits>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"

namespace platform {
namespace {

// SDL's description of an audio device's format (rate, sample type, channels, callback), the
// struct SDL_OpenAudioDevice takes for the format asked for and the one obtained.
template <class Function>
struct ObtainedFormatOf;
// Matches the function's five-parameter pointer type and takes the struct from its fourth
// parameter.
template <class R, class Name, class Capture, class Wanted, class Obtained, class Changes>
struct ObtainedFormatOf<R (*)(Name, Capture, Wanted, Obtained, Changes)> {
  using type = std::remove_pointer_t<Obtained>;
};
using DeviceFormat = ObtainedFormatOf<decltype(&SDL_OpenAudioDevice)>::type;

}  // namespace

SdlAudioOutput::~SdlAudioOutput() {
  Close();
}

void SdlAudioOutput::Callback(void* mixer, std::uint8_t* stream, int bytes) {
  // For stereo floats a frame is 8 bytes, so 8192 bytes make 1024 frames.
  const auto frames = static_cast<std::size_t>(bytes) / (sizeof(float) * engine::audio::AudioMixer::CHANNELS);
  static_cast<engine::audio::AudioMixer*>(mixer)->Mix(reinterpret_cast<float*>(stream), frames);
}

void SdlAudioOutput::Open(engine::audio::AudioMixer& mixer) {
  // A second Open would otherwise lose the earlier device handle.
  Close();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    engine::Log::Info(std::string("sound: no audio device (") + SDL_GetError() + "), the game plays silent");
    fallback_.Open(mixer);
    return;
  }
  isSubsystemUp_ = true;
  DeviceFormat want{};
  want.freq = sampleRate();
  want.format = AUDIO_F32SYS;
  want.channels = engine::audio::AudioMixer::CHANNELS;
  want.samples = 1024;  // about 23 ms a callback
  want.callback = &SdlAudioOutput::Callback;
  want.userdata = &mixer;
  DeviceFormat have{};
  // The last 0 allows no format changes, so the callback can rely on the requested rate, floats
  // and channels.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);  // SDL converts to the device's format
  if (device_ == 0) {
    engine::Log::Info(std::string("sound: the audio device cannot be opened (") + SDL_GetError() +
                      "), the game plays silent");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    isSubsystemUp_ = false;
    fallback_.Open(mixer);
    return;
  }
  engine::Log::Info(std::string("sound: playing through ") + SDL_GetCurrentAudioDriver());
  // SDL opens devices paused; callbacks begin here.
  SDL_PauseAudioDevice(device_, 0);
}

void SdlAudioOutput::Close() {
  if (device_ != 0) {
    SDL_CloseAudioDevice(device_);  // returns once the callback has finished
    device_ = 0;
  }
  if (isSubsystemUp_) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    isSubsystemUp_ = false;
  }
  fallback_.Close();
}

void SdlAudioOutput::Pump(double seconds) {
  // With a device open, the callback already advances the mixer.
  if (device_ == 0) fallback_.Pump(seconds);
}

}  // namespace platform
