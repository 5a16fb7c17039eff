// The engine's sound service over the headless output: sounds load by name from the assets
// (and a missing or broken one is one error line, whatever the number of tries), voices run
// for the clip's length of frame time, a paused application is silent, and WAV files are read
// as the sound tool writes them and refused when they are anything else.
#include <gtest/gtest.h>

#include <cmath>

#include "content/sound/SoundSynth.h"
#include "engine/audio/AudioService.h"
#include "engine/core/AuthoredData.h"
#include "engine/core/Engine.h"
#include "platform/headless/HeadlessAudioOutput.h"
#include "tests/support/ErrorLines.h"
#include "tests/support/TempFolder.h"

namespace engine::audio {
namespace {

// A sine of amplitude 0.5 with a period of about 126 samples, so even a short clip gets close to
// the peak that the tests look for.
std::string Tone(double seconds, int rate = 44100) {
  std::vector<float> samples(static_cast<std::size_t>(seconds * rate));
  for (std::size_t i = 0; i < samples.size(); ++i)
    samples[i] = 0.5f * static_cast<float>(std::sin(static_cast<double>(i) * 0.05));
  return content::sound::EncodeWav(samples, rate);
}

class AudioServiceTest : public ::testing::Test {
 protected:
  AudioServiceTest() {
    assets.Write("sounds/tone.wav", Tone(0.5));
    // It starts as a WAV file does and then turns to junk, so the failure comes from decoding and
    // not from a missing file.
    assets.Write("sounds/broken.wav", "RIFF....WAVEjunk");
  }
  // The engine is built from this folder's path, so the folder is declared first; it is then also
  // destroyed after the engine that reads from it.
  test_support::TempFolder assets{"audio"};
  Engine engine{assets.root().string()};
  platform::HeadlessAudioOutput output;
  LogCapture log;
};

TEST_F(AudioServiceTest, AVoiceLastsItsClipsLengthOfFrameTime) {
  AudioService audio(engine, output);
  const VoiceId once = audio.Play("tone");
  const VoiceId looped = audio.Play("tone", {.isLoop = true});
  ASSERT_NE(once, 0u);
  for (int frame = 0; frame < 27; ++frame) engine.Frame(1.0f / 60, {});  // 0.45 s
  EXPECT_TRUE(audio.IsPlaying(once));
  for (int frame = 0; frame < 6; ++frame) engine.Frame(1.0f / 60, {});
  EXPECT_FALSE(audio.IsPlaying(once));
  EXPECT_TRUE(audio.IsPlaying(looped));
  // 33 / 60 * 44100 is 24255 frames; the 2 frames of slack take up the rounding of the float frame
  // time.
  EXPECT_NEAR(static_cast<double>(output.framesMixed()), 33.0 / 60 * 44100, 2.0);
  EXPECT_GT(output.peak(), 0.4f);
  audio.Stop(looped);
  // A stopped voice fades, so it is looked at after three more frames, 0.05 s, and not at once.
  for (int frame = 0; frame < 3; ++frame) engine.Frame(1.0f / 60, {});
  EXPECT_FALSE(audio.IsPlaying(looped));
  EXPECT_TRUE(log.Errors().empty());
}

TEST_F(AudioServiceTest, AMissingOrBrokenSoundIsOneErrorLineAndNoVoice) {
  AudioService audio(engine, output);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(audio.Play("nothing"), 0u);
    EXPECT_EQ(audio.Play("broken"), 0u);
    // This name is refused for its form, with a message of its own. Nine plays over three rounds
    // still give three error lines.
    EXPECT_EQ(audio.Play("../sounds/tone"), 0u);
  }
  EXPECT_EQ(test_support::ErrorsWith(log, "nothing.wav").size(), 1u);
  EXPECT_EQ(test_support::ErrorsWith(log, "broken.wav").size(), 1u);
  EXPECT_EQ(test_support::ErrorsWith(log, "a sound's name is").size(), 1u);
  EXPECT_EQ(log.Errors().size(), 3u);
}

TEST_F(AudioServiceTest, APausedApplicationIsSilentAndSoundsAgainWhenItComesBack) {
  AudioService audio(engine, output);
  audio.Play("tone", {.isLoop = true});
  PlatformEvent pause;
  pause.kind = PlatformEvent::Kind::Pause;
  pause.flag = true;
  // The pause event goes in with the first frame only; the other four give the master volume 4/60
  // s more to glide to 0.
  for (int frame = 0; frame < 5; ++frame)
    engine.Frame(1.0f / 60, frame == 0 ? std::vector<PlatformEvent>{pause} : std::vector<PlatformEvent>{});
  std::vector<float> block(64);
  // The next frames are mixed at master volume 0: read straight from the mixer.
  audio.mixer().Mix(block.data(), 32);
  for (float s : block) EXPECT_EQ(s, 0.0f);
  pause.flag = false;
  for (int frame = 0; frame < 5; ++frame)
    engine.Frame(1.0f / 60, frame == 0 ? std::vector<PlatformEvent>{pause} : std::vector<PlatformEvent>{});
  audio.mixer().Mix(block.data(), 32);
  float loudest = 0.0f;
  for (float s : block) loudest = std::max(loudest, std::fabs(s));
  // 32 frames cover about a quarter of the tone's wave, so wherever in it the loop stands, some
  // sample is far above 0.01.
  EXPECT_GT(loudest, 0.01f);
}

TEST(WavFiles, TheToolsFilesReadBackAndOthersAreRefusedNamingTheFile) {
  const std::vector<float> samples{0.0f, 0.25f, -0.5f, 0.75f};
  const AudioClip clip = DecodeWav(content::sound::EncodeWav(samples, 22050), "x", "x.wav");
  EXPECT_EQ(clip.sampleRate(), 22050);
  ASSERT_EQ(clip.samples().size(), 4u);
  // The samples pass through 16 bits, whose step is about 0.00003, so they come back close but not
  // exact.
  for (std::size_t i = 0; i < 4; ++i) EXPECT_NEAR(clip.samples()[i], samples[i], 1e-4f);

  // The header's channel count and block size change while the four samples stay: frames (0.5,
  // -0.5) and (0.25, 0.25) fold to 0 and 0.25.
  std::string stereo = content::sound::EncodeWav({0.5f, -0.5f, 0.25f, 0.25f}, 22050);
  stereo[22] = 2;  // the same bytes as two channels: frames fold to their mean
  stereo[32] = 4;
  const AudioClip folded = DecodeWav(stereo, "s", "s.wav");
  ASSERT_EQ(folded.samples().size(), 2u);
  EXPECT_NEAR(folded.samples()[0], 0.0f, 1e-4f);
  EXPECT_NEAR(folded.samples()[1], 0.25f, 1e-4f);

  const std::string good = content::sound::EncodeWav(samples, 22050);
  struct Case {
    std::string bytes;
    const char* message;
  };
  // The header takes 44 bytes, so 46 bytes keep one 16-bit sample while the header still claims
  // four. Format 3 in the header means IEEE float.
  std::string eightBit = good, floats = good, cut = good.substr(0, 46), fast = good;
  eightBit[34] = 8;
  floats[20] = 3;
  fast[24] = 0, fast[25] = 0, fast[26] = 0x10, fast[27] = 0;  // 1 MHz
  // The length of 12 keeps the string from ending at its first zero byte. Its size field of 4
  // covers just the word WAVE, so no chunk follows.
  const Case cases[] = {
      {"", "not a RIFF WAVE file"},   {std::string("RIFF\x04\0\0\0WAVE", 12), "no format chunk"},
      {eightBit, "only 16-bit PCM"},  {floats, "only 16-bit PCM"},
      {fast, "outside 8 to 192 kHz"}, {cut, "runs past the end"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    try {
      DecodeWav(c.bytes, "x", "sounds/x.wav");
      ADD_FAILURE() << "accepted";
    } catch (const ContentError& e) {
      EXPECT_TRUE(test_support::Contains(e.what(), "sounds/x.wav: ")) << e.what();
      EXPECT_TRUE(test_support::Contains(e.what(), c.message)) << e.what();
    }
  }
}

}  // namespace
}  // namespace engine::audio
