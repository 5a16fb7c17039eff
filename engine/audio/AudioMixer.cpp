/*
 * Mixes clips into stereo blocks on one side and takes requests for them on the other. Each
 * request becomes a Command in a ring with one writer (the main thread) and one reader (Mix). Mix
 * first applies the queued commands in order, then adds every occupied voice into the block, and
 * last applies the master gain and the limiter. Voice ids travel back to the main thread through
 * atomics, so it never reads the voices themselves.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace engine::audio {

AudioMixer::AudioMixer(int sampleRate) : sampleRate_(std::max(sampleRate, 1)) {
  for (auto& voice : sounding_) voice.store(0, std::memory_order_relaxed);
}

bool AudioMixer::Push(const Command& command) {
  const std::size_t head = head_.load(std::memory_order_relaxed);
  // head and tail only count up and are reduced modulo the capacity when indexing, so their
  // difference is the number of waiting commands: head 300 and tail 44 mean 256, a full ring. The
  // acquire pairs with Mix's release of tail, so a slot is reused only after its command has been
  // read.
  if (head - tail_.load(std::memory_order_acquire) >= COMMAND_CAPACITY) return false;
  commands_[head % COMMAND_CAPACITY] = command;
  // Published after the command is written; the release makes the whole command visible to Mix
  // once it sees the new head.
  head_.store(head + 1, std::memory_order_release);
  return true;
}

VoiceId AudioMixer::Play(const AudioClip& clip, const PlayOptions& options) {
  // An empty clip has no sample to read, and its length would be a zero divisor in
  // SlotForNewVoice.
  if (clip.samples().empty() || clip.sampleRate() <= 0) return 0;
  Command command;
  command.kind = CommandKind::Play;
  command.voice = nextVoice_;
  command.clip = &clip;
  command.options = options;
  if (!Push(command)) return 0;
  // The id is used up only once its command is queued, so a refused Play leaves no gap in the
  // numbering that IsPlaying compares against.
  ++nextVoice_;
  // 0 means no sound, so it is skipped when the counter wraps.
  if (nextVoice_ == 0) nextVoice_ = 1;
  return command.voice;
}

void AudioMixer::Stop(VoiceId voice, float fadeSeconds) {
  if (voice == 0) return;
  Command command;
  command.kind = CommandKind::Stop;
  command.voice = voice;
  command.value = fadeSeconds;
  Push(command);
}

void AudioMixer::StopAll(float fadeSeconds) {
  Command command;
  command.kind = CommandKind::StopAll;
  command.value = fadeSeconds;
  Push(command);
}

void AudioMixer::SetVolume(VoiceId voice, float volume) {
  if (voice == 0) return;
  Command command;
  command.kind = CommandKind::Volume;
  command.voice = voice;
  command.value = volume;
  Push(command);
}

void AudioMixer::SetMasterVolume(float volume, float fadeSeconds) {
  Command command;
  command.kind = CommandKind::Master;
  command.options.volume = volume;
  command.value = fadeSeconds;
  Push(command);
}

bool AudioMixer::IsPlaying(VoiceId voice) const {
  if (voice == 0) return false;
  // Commands are taken in order, so a voice newer than the last one started is still queued.
  // (Ids wrap after four billion sounds; by then the queue has long been drained.)
  if (voice > started_.load(std::memory_order_acquire)) return voice < nextVoice_;
  for (const auto& sounding : sounding_)
    if (sounding.load(std::memory_order_acquire) == voice) return true;
  return false;
}

void AudioMixer::Glide(Voice& voice, float target, float seconds) const {
  voice.target = target;
  // The step is sized to cover the distance from the current gain in the given time: 0 to 1 in
  // 0.005 s at 48000 Hz is 240 frames, so 1/240 per frame. The minimum ramp avoids audible jumps
  // and keeps the divisor above zero when seconds is 0.
  const float frames = std::max(seconds, RAMP_SECONDS) * static_cast<float>(sampleRate_);
  voice.gainStep = std::fabs(target - voice.gain) / frames;
}

void AudioMixer::Free(int slot) {
  // Resetting the whole voice also sets its id to 0, which marks the slot free for SlotForNewVoice
  // and makes Mix skip it.
  voices_[static_cast<std::size_t>(slot)] = Voice{};
  sounding_[static_cast<std::size_t>(slot)].store(0, std::memory_order_release);
}

int AudioMixer::SlotForNewVoice() const {
  int best = -1;
  // Starts below zero so that a one-shot still at position 0 can be chosen.
  double mostPlayed = -1.0;
  for (int i = 0; i < MAX_VOICES; ++i) {
    const Voice& v = voices_[static_cast<std::size_t>(i)];
    if (v.id == 0) return i;
    if (v.isLoop) continue;
    // Compares the share played, not the time left: 900 of 1000 samples (0.9) gives way before
    // 5000 of 10000 (0.5).
    const double played = v.position / static_cast<double>(v.length);
    if (played > mostPlayed) mostPlayed = played, best = i;
  }
  return best;
}

void AudioMixer::Apply(const Command& command) {
  switch (command.kind) {
    case CommandKind::Play: {
      // Stored before a slot is looked for, so a sound dropped for lack of one also counts as
      // taken and IsPlaying does not keep reporting it as queued.
      started_.store(command.voice, std::memory_order_release);
      const int slot = SlotForNewVoice();
      if (slot < 0) return;  // every voice is a loop: the one-shot is dropped
      Voice v;
      v.id = command.voice;
      v.samples = command.clip->samples().data();
      v.length = command.clip->samples().size();
      // A 22050 Hz clip in a 44100 Hz mix at pitch 1 advances 0.5 samples per output frame; pitch
      // 2 makes that 1.0.
      v.step = static_cast<double>(std::clamp(command.options.pitch, 0.25f, 4.0f)) *
               command.clip->sampleRate() / sampleRate_;
      v.isLoop = command.options.isLoop;
      // Every voice starts silent, so even without a fade-in it rises over RAMP_SECONDS instead of
      // starting with a click.
      v.gain = 0.0f;
      Glide(v, std::clamp(command.options.volume, 0.0f, 1.0f), command.options.fadeIn);
      voices_[static_cast<std::size_t>(slot)] = v;
      sounding_[static_cast<std::size_t>(slot)].store(v.id, std::memory_order_release);
      return;
    }
    case CommandKind::Stop:
    case CommandKind::Volume:
      for (Voice& v : voices_)
        if (v.id == command.voice && v.id != 0 && !v.isStopping) {
          // Once set, later Stop and Volume commands pass this voice by, so a volume change cannot
          // revive a sound that is fading out.
          if (command.kind == CommandKind::Stop) v.isStopping = true;
          Glide(v, command.kind == CommandKind::Stop ? 0.0f : std::clamp(command.value, 0.0f, 1.0f),
                command.kind == CommandKind::Stop ? command.value : 0.0f);
        }
      return;
    case CommandKind::StopAll:
      for (Voice& v : voices_)
        if (v.id != 0) {
          // Unlike Stop, this also takes voices already fading and times their fade anew from
          // their current gain.
          v.isStopping = true;
          Glide(v, 0.0f, command.value);
        }
      return;
    case CommandKind::Master: {
      // The volume travels in options because value already carries the fade seconds.
      masterTarget_ = std::clamp(command.options.volume, 0.0f, 1.0f);
      const float frames = std::max(command.value, RAMP_SECONDS) * static_cast<float>(sampleRate_);
      masterStep_ = std::fabs(masterTarget_ - master_) / frames;
      return;
    }
  }
}

namespace {

float Toward(float value, float target, float step) {
  // Clamping to the target makes the glide land on it exactly, which the gain test for stopping
  // voices in Mix depends on.
  if (value < target) return std::min(target, value + step);
  return std::max(target, value - step);
}

// Full scale is kept with a soft knee above 0.8, so loud moments round off instead of clipping.
float Limit(float x) {
  const float magnitude = std::fabs(x);
  if (magnitude <= 0.8f) return x;
  // An input of 1.0 gives over = 1 and a result of 0.8 + 0.2 * 1/2 = 0.9. The slope at 0.8 is 1 on
  // both sides, so the curve joins smoothly, and larger inputs approach 1.0 without passing it.
  const float over = (magnitude - 0.8f) / 0.2f;
  const float shaped = 0.8f + 0.2f * over / (1.0f + over);
  return x < 0.0f ? -shaped : shaped;
}

}  // namespace

void AudioMixer::Mix(float* out, std::size_t frames) {
  // Read once per block, so commands pushed while this loop runs wait for the next Mix and the
  // loop stays bounded.
  const std::size_t head = head_.load(std::memory_order_acquire);
  for (std::size_t tail = tail_.load(std::memory_order_relaxed); tail != head; ++tail) {
    Apply(commands_[tail % COMMAND_CAPACITY]);
    // Released only after Apply has finished with the slot, since Push may overwrite it from then
    // on.
    tail_.store(tail + 1, std::memory_order_release);
  }
  std::fill(out, out + frames * CHANNELS, 0.0f);

  int active = 0;
  for (int slot = 0; slot < MAX_VOICES; ++slot) {
    Voice& v = voices_[static_cast<std::size_t>(slot)];
    if (v.id == 0) continue;
    bool isOver = false;
    for (std::size_t f = 0; f < frames; ++f) {
      const std::size_t at = static_cast<std::size_t>(v.position);
      const float fraction = static_cast<float>(v.position - static_cast<double>(at));
      // The last sample of a loop blends into the first so the seam is smooth; a one-shot has no
      // next sample and holds its last one.
      const std::size_t next = at + 1 < v.length ? at + 1 : (v.isLoop ? 0 : at);
      const float sample = v.samples[at] + (v.samples[next] - v.samples[at]) * fraction;
      v.gain = Toward(v.gain, v.target, v.gainStep);
      const float value = sample * v.gain;
      out[f * CHANNELS] += value;
      out[f * CHANNELS + 1] += value;
      v.position += v.step;
      if (v.position >= static_cast<double>(v.length)) {
        if (!v.isLoop) {
          isOver = true;
          break;
        }
        // Subtracting the length instead of resetting to 0 keeps the fraction, so a loop does not
        // drift in pitch: 100.25 in a clip of 100 becomes 0.25.
        v.position -= static_cast<double>(v.length);
      }
      if (v.isStopping && v.gain <= 0.0f) {
        isOver = true;
        break;
      }
    }
    // The voice is freed after the frame loop because Free clears the fields that loop reads.
    if (isOver)
      Free(slot);
    else
      ++active;
  }
  for (std::size_t f = 0; f < frames; ++f) {
    // The master gain moves once per frame, not once per voice, and the limiter comes last because
    // only the full sum shows how far the level exceeds the knee.
    master_ = Toward(master_, masterTarget_, masterStep_);
    out[f * CHANNELS] = Limit(out[f * CHANNELS] * master_);
    out[f * CHANNELS + 1] = Limit(out[f * CHANNELS + 1] * master_);
  }
  activeVoices_.store(active, std::memory_order_relaxed);
}

}  // namespace engine::audio
