// The mixer's cost per game frame: one frame's share of sound (735 frames at 44.1 kHz and
// 60 fps) with 16 voices playing, against a bare loop summing the same samples into the same
// stereo block with no interpolation, ramps or limiter. Reports the ratio and the microseconds
// a game frame's mixing takes.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "engine/audio/AudioMixer.h"

namespace {

constexpr int RATE = 44100;
constexpr std::size_t FRAME_SHARE = 735;
constexpr int VOICES = 16;

std::vector<float> Tone(std::size_t length, double step) {
  std::vector<float> samples(length);
  for (std::size_t i = 0; i < length; ++i)
    samples[i] = 0.05f * static_cast<float>(std::sin(step * static_cast<double>(i)));
  return samples;
}

void BM_MixAgainstBareSum(benchmark::State& state) {
  std::vector<engine::audio::AudioClip> clips;
  for (int v = 0; v < VOICES; ++v) clips.emplace_back("tone", Tone(RATE, 0.01 * (v + 1)), RATE);
  engine::audio::AudioMixer mixer(RATE);
  for (int v = 0; v < VOICES; ++v)
    mixer.Play(clips[static_cast<std::size_t>(v)], {.volume = 0.8f, .isLoop = true});
  std::vector<float> block(FRAME_SHARE * 2), bare(FRAME_SHARE * 2);
  std::size_t barePosition = 0;
  double mixSeconds = 0.0, bareSeconds = 0.0;
  using Clock = std::chrono::steady_clock;
  for (auto _ : state) {
    const auto start = Clock::now();
    mixer.Mix(block.data(), FRAME_SHARE);
    const auto middle = Clock::now();
    std::fill(bare.begin(), bare.end(), 0.0f);
    for (const engine::audio::AudioClip& clip : clips) {
      const std::vector<float>& s = clip.samples();
      for (std::size_t f = 0; f < FRAME_SHARE; ++f) {
        const float value = s[(barePosition + f) % s.size()] * 0.8f;
        bare[2 * f] += value;
        bare[2 * f + 1] += value;
      }
    }
    barePosition += FRAME_SHARE;
    const auto end = Clock::now();
    benchmark::DoNotOptimize(block.data());
    benchmark::DoNotOptimize(bare.data());
    mixSeconds += std::chrono::duration<double>(middle - start).count();
    bareSeconds += std::chrono::duration<double>(end - middle).count();
  }
  if (mixer.activeVoices() != VOICES) state.SkipWithError("voices ended");
  const double iterations = static_cast<double>(state.iterations());
  state.counters["mix_us_per_game_frame"] = mixSeconds / iterations * 1e6;
  state.counters["mix_ratio"] = bareSeconds > 0.0 ? mixSeconds / bareSeconds : 0.0;
}
BENCHMARK(BM_MixAgainstBareSum);

}  // namespace

BENCHMARK_MAIN();
