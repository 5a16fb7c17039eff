#include "platform/headless/HeadlessAudioOutput.h"

#include <algorithm>
#include <cmath>

namespace platform {

void HeadlessAudioOutput::Pump(double seconds) {
  if (mixer_ == nullptr || !(seconds > 0.0)) return;
  // A frame time of minutes (a paused debugger) mixes at most one second.
  owed_ += std::min(seconds, 1.0) * SAMPLE_RATE;
  while (owed_ >= 1.0) {
    const std::size_t frames = std::min(BLOCK_FRAMES, static_cast<std::size_t>(owed_));
    mixer_->Mix(block_.data(), frames);
    for (std::size_t i = 0; i < frames * engine::audio::AudioMixer::CHANNELS; ++i)
      peak_ = std::max(peak_, std::fabs(block_[i]));
    framesMixed_ += frames;
    owed_ -= static_cast<double>(frames);
  }
}

}  // namespace platform
