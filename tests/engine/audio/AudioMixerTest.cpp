// The mixer: voices sum at their volumes, loops run on and one-shots end at their length,
// stops and volume changes glide without steps, master volume 0 silences everything, a full
// set of voices gives way to new sounds sensibly, and mixing allocates nothing.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/audio/AudioMixer.h"

namespace {
// The switch keeps the count to the measured stretch, since the replaced operator new below serves
// the whole test program, the test framework included.
std::atomic<bool> isCountingAllocations{false};
std::atomic<int> allocations{0};
}  // namespace

// Counts the allocations made while a test asks for it. Neither side is inlined: gcc would
// otherwise see operator new paired with free() and warn of a mismatch these replacements make right.
[[gnu::noinline]] void* operator new(std::size_t size) {
  if (isCountingAllocations.load()) ++allocations;
  // malloc may return null for a size of 0, which operator new must not do, so an empty request
  // takes one byte.
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept {
  std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}

namespace engine::audio {
namespace {

constexpr int RATE = 8000;
// Cutting the product to whole frames and adding one puts index RAMP at or past the end of the
// glide, even when the product is not whole.
constexpr std::size_t RAMP = static_cast<std::size_t>(AudioMixer::RAMP_SECONDS * RATE) + 1;

AudioClip Constant(float level, std::size_t length, int rate = RATE) {
  return AudioClip("constant", std::vector<float>(length, level), rate);
}

// Mixes `frames` frames and returns the left channel (the right is checked to match).
std::vector<float> MixLeft(AudioMixer& mixer, std::size_t frames) {
  // Starting from 99 makes a frame that Mix leaves unwritten show as a wild value instead of
  // passing for silence.
  std::vector<float> stereo(frames * 2, 99.0f);
  mixer.Mix(stereo.data(), frames);
  std::vector<float> left(frames);
  for (std::size_t i = 0; i < frames; ++i) {
    EXPECT_EQ(stereo[2 * i], stereo[2 * i + 1]);
    left[i] = stereo[2 * i];
  }
  return left;
}

// On a constant clip the samples differ only through gain, so a large step here means an audible
// click. Fewer than two samples give 0.
float LargestStep(const std::vector<float>& s) {
  float most = 0.0f;
  for (std::size_t i = 1; i < s.size(); ++i) most = std::max(most, std::fabs(s[i] - s[i - 1]));
  return most;
}

TEST(AudioMixer, VoicesSumAtTheirVolumesAfterAShortGlideIn) {
  AudioMixer mixer(RATE);
  const AudioClip a = Constant(0.2f, 4000), b = Constant(0.4f, 4000);
  mixer.Play(a);
  mixer.Play(b, {.volume = 0.5f});
  const std::vector<float> out = MixLeft(mixer, 200);
  EXPECT_NEAR(out[0], 0.0f, 0.05f) << "starts from silence";
  // 0.2 at full volume plus 0.4 at half volume gives 0.4, and index RAMP + 5 lies past the glide.
  EXPECT_NEAR(out[RAMP + 5], 0.4f, 1e-5f);
  EXPECT_LT(LargestStep(out), 0.05f);
  EXPECT_EQ(mixer.activeVoices(), 2);
}

TEST(AudioMixer, OneShotsEndAtTheirLengthAndLoopsRunOnAtTheClipsOwnRate) {
  AudioMixer mixer(RATE);
  const AudioClip shot = Constant(0.5f, 100);
  const AudioClip halfRate = Constant(0.5f, 100, RATE / 2);  // lasts 200 frames here
  std::vector<float> ramp(50);
  for (std::size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<float>(i) / 100.0f;
  const AudioClip loop("loop", ramp, RATE);
  const VoiceId s = mixer.Play(shot), h = mixer.Play(halfRate), l = mixer.Play(loop, {.isLoop = true});
  EXPECT_TRUE(mixer.IsPlaying(s)) << "queued counts as playing";
  // 150 frames lie between the ends of the two one-shots, at 100 and 200; the next 100 bring the
  // total to 250, past both.
  MixLeft(mixer, 150);
  EXPECT_FALSE(mixer.IsPlaying(s));
  EXPECT_TRUE(mixer.IsPlaying(h));
  MixLeft(mixer, 100);
  EXPECT_FALSE(mixer.IsPlaying(h));
  ASSERT_TRUE(mixer.IsPlaying(l));
  // Only the loop is left: its samples come round every 50 frames.
  const std::vector<float> out = MixLeft(mixer, 100);
  // The loop has run 250 frames, five whole turns, so out[0] is ramp[0], out[49] is 0.49 and
  // out[50] is 0 again.
  for (std::size_t i = 0; i < 100; ++i) EXPECT_NEAR(out[i], ramp[(250 + i) % 50], 1e-5f) << i;
  EXPECT_FALSE(mixer.IsPlaying(0));
  EXPECT_FALSE(mixer.IsPlaying(12345));
}

TEST(AudioMixer, StopAndVolumeGlideAndAStoppedVoiceIsFreed) {
  AudioMixer mixer(RATE);
  const AudioClip clip = Constant(0.5f, 100);
  const VoiceId v = mixer.Play(clip, {.isLoop = true});
  MixLeft(mixer, 100);
  mixer.SetVolume(v, 0.2f);
  std::vector<float> out = MixLeft(mixer, 100);
  EXPECT_NEAR(out.back(), 0.1f, 1e-5f);
  // The level falls from 0.5 to 0.5 * 0.2 = 0.1, so the change of 0.4 is spread over RAMP - 1
  // frames.
  EXPECT_LE(LargestStep(out), 0.4f / static_cast<float>(RAMP - 1) + 1e-4f) << "glides over the ramp";
  mixer.Stop(v, 0.01f);  // 80 frames
  out = MixLeft(mixer, 100);
  // Frame 40 is halfway through the fade and frame 99 is past it; an even fade from 0.1 over 80
  // frames steps by 0.00125.
  EXPECT_GT(out[40], 0.0f) << "fades rather than cuts";
  EXPECT_EQ(out[99], 0.0f);
  EXPECT_LT(LargestStep(out), 0.01f);
  EXPECT_FALSE(mixer.IsPlaying(v));
  EXPECT_EQ(mixer.activeVoices(), 0);
  mixer.Stop(v);  // ended: nothing happens
  mixer.SetVolume(v, 1.0f);
  EXPECT_EQ(MixLeft(mixer, 10), std::vector<float>(10, 0.0f));
}

TEST(AudioMixer, MasterVolumeZeroSilencesEverythingAndStopAllEndsEveryVoice) {
  AudioMixer mixer(RATE);
  const AudioClip clip = Constant(0.5f, 1000);
  mixer.Play(clip, {.isLoop = true});
  mixer.Play(clip);
  mixer.SetMasterVolume(0.0f, 0.01f);
  std::vector<float> out = MixLeft(mixer, 200);
  EXPECT_GT(out[20], 0.0f);
  EXPECT_EQ(out[199], 0.0f);
  EXPECT_LT(LargestStep(out), 0.03f);
  mixer.Play(clip);  // new sounds are silent too
  out = MixLeft(mixer, 100);
  EXPECT_EQ(out, std::vector<float>(100, 0.0f));
  EXPECT_EQ(mixer.activeVoices(), 3) << "voices go on, unheard";
  mixer.StopAll();
  // The one-shots have 700 and 900 frames left and the loop has no end, so after 400 frames only
  // StopAll explains a count of zero.
  MixLeft(mixer, 400);
  EXPECT_EQ(mixer.activeVoices(), 0);
  mixer.SetMasterVolume(1.0f);
  const VoiceId back = mixer.Play(clip);
  out = MixLeft(mixer, 100);
  EXPECT_NEAR(out[99], 0.5f, 1e-5f);
  EXPECT_TRUE(mixer.IsPlaying(back));
}

TEST(AudioMixer, LoudSumsRoundOffBelowFullScale) {
  AudioMixer mixer(RATE);
  const AudioClip loud = Constant(0.9f, 1000);
  for (int i = 0; i < 6; ++i) mixer.Play(loud);
  const std::vector<float> out = MixLeft(mixer, 500);
  for (float s : out) ASSERT_LT(std::fabs(s), 1.0f);
  // Six voices of 0.9 add up to 5.4. The result must stay below 1 yet close to it, which dividing
  // by the number of voices would not give.
  EXPECT_GT(out.back(), 0.95f);
}

TEST(AudioMixer, AFullSetOfVoicesReplacesTheOneShotNearestItsEndButNeverALoop) {
  AudioMixer mixer(RATE);
  const AudioClip shot = Constant(0.01f, 1000);
  std::vector<VoiceId> voices;
  // The clip must outlast 10 * MAX_VOICES frames, or the first voice would end by itself and free
  // a place before the newest arrives.
  for (int i = 0; i < AudioMixer::MAX_VOICES; ++i) {
    voices.push_back(mixer.Play(shot));
    MixLeft(mixer, 10);  // each started a little later than the one before
  }
  const VoiceId newest = mixer.Play(shot);
  MixLeft(mixer, 1);
  EXPECT_FALSE(mixer.IsPlaying(voices.front())) << "the oldest one-shot gave way";
  EXPECT_TRUE(mixer.IsPlaying(voices[1]));
  EXPECT_TRUE(mixer.IsPlaying(newest));

  AudioMixer loops(RATE);
  std::vector<VoiceId> held;
  for (int i = 0; i < AudioMixer::MAX_VOICES; ++i) held.push_back(loops.Play(shot, {.isLoop = true}));
  const VoiceId dropped = loops.Play(shot);
  // A queued sound counts as playing, so the drop shows only after a mix. Until then all the plays
  // wait in the ring together, which needs room for MAX_VOICES + 1 commands.
  MixLeft(loops, 10);
  EXPECT_FALSE(loops.IsPlaying(dropped));
  for (VoiceId v : held) EXPECT_TRUE(loops.IsPlaying(v));
}

TEST(AudioMixer, AFullCommandRingRefusesNewSoundsUntilTheNextMix) {
  AudioMixer mixer(RATE);
  const AudioClip clip = Constant(0.1f, 10);
  std::size_t accepted = 0;
  for (std::size_t i = 0; i < AudioMixer::COMMAND_CAPACITY + 10; ++i)
    if (mixer.Play(clip) != 0) ++accepted;
  EXPECT_EQ(accepted, AudioMixer::COMMAND_CAPACITY);
  MixLeft(mixer, 1);
  EXPECT_NE(mixer.Play(clip), 0u);
  EXPECT_EQ(mixer.Play(AudioClip("empty", {}, RATE)), 0u);
}

TEST(AudioMixer, MixingAllocatesNothing) {
  AudioMixer mixer(RATE);
  const AudioClip clip = Constant(0.1f, 3000);
  std::vector<float> block(512 * 2);
  allocations = 0;
  isCountingAllocations = true;
  for (int round = 0; round < 50; ++round) {
    // At pitch 1.3 the 3000-frame clip lasts about 2308 frames, so one-shots also run out during
    // the 50 blocks. Round 0 starts a loop and stops it; round 2 leaves one running.
    const VoiceId v = mixer.Play(clip, {.isLoop = round % 2 == 0, .pitch = 1.3f});
    mixer.SetVolume(v, 0.5f);
    if (round % 3 == 0) mixer.Stop(v);
    mixer.Mix(block.data(), 512);
  }
  EXPECT_GT(mixer.activeVoices(), 0);
  mixer.StopAll();
  mixer.Mix(block.data(), 512);
  isCountingAllocations = false;
  EXPECT_EQ(allocations.load(), 0);
}

}  // namespace
}  // namespace engine::audio
