// The sound synthesiser: the same parameters always give the same samples, every authored
// sound renders at its level without clipping or clicks, loops join without a seam, and bad
// parameters fail naming the sound and the field.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "content/sound/SoundSynth.h"

namespace content::sound {
namespace {

using Json = nlohmann::json;

std::vector<float> RenderText(const std::string& text) {
  return Render(ParseSound(Json::parse(text), "test"));
}

// Root mean square of the steps between neighbouring samples: how far a sample usually moves.
float StepRms(const std::vector<float>& s) {
  double sum = 0.0;
  for (std::size_t i = 1; i < s.size(); ++i) sum += static_cast<double>(s[i] - s[i - 1]) * (s[i] - s[i - 1]);
  return static_cast<float>(std::sqrt(sum / static_cast<double>(s.size() - 1)));
}

TEST(SoundSynth, SameParametersRenderTheSameSamplesAndSeedsChangeNoise) {
  const std::string noise =
      R"({"duration":0.2,"layers":[{"wave":"noise","noise":"pink","seed":SEED,
          "filter":{"type":"bandpass","cutoff":2000,"cutoffEnd":500}}]})";
  auto withSeed = [&noise](const char* seed) {
    std::string text = noise;
    text.replace(text.find("SEED"), 4, seed);
    return RenderText(text);
  };
  const std::vector<float> first = withSeed("5");
  EXPECT_EQ(first, withSeed("5"));
  EXPECT_NE(first, withSeed("6"));
  EXPECT_EQ(first.size(), static_cast<std::size_t>(0.2 * SAMPLE_RATE));
}

// Every sound the game ships: at its authored peak, finite, one-shots from and to silence with
// an attack that rises over samples rather than jumping, loops that join without a step larger
// than the sound's own movement.
TEST(SoundSynth, EveryAuthoredSoundRendersAtItsPeakWithoutClicksOrSeams) {
  int loops = 0, oneShots = 0;
  for (const auto& entry : std::filesystem::directory_iterator(MILLINER_SOURCE_DIR "/assets/sounds")) {
    if (entry.path().extension() != ".json") continue;
    SCOPED_TRACE(entry.path().filename().string());
    std::ifstream in(entry.path());
    std::stringstream text;
    text << in.rdbuf();
    const SoundRecipe recipe = ParseSound(Json::parse(text.str()), entry.path().stem().string());
    const std::vector<float> samples = Render(recipe);
    ASSERT_FALSE(samples.empty());
    ASSERT_TRUE(std::all_of(samples.begin(), samples.end(), [](float s) { return std::isfinite(s); }));
    const Levels levels = Measure(samples);
    EXPECT_NEAR(levels.peak, recipe.peak, 1e-4f);
    EXPECT_LE(levels.peak, 0.6f) << "leaves headroom for the mixer";
    EXPECT_GT(levels.rmsDb, -40.0f) << "audible";
    if (recipe.isLoop) {
      ++loops;
      EXPECT_LE(levels.seamStep, 4.0f * StepRms(samples) + 1e-3f);
    } else {
      ++oneShots;
      EXPECT_LT(levels.startLevel, 1e-3f);
      EXPECT_LT(levels.endLevel, 1e-3f);
      // The first half millisecond stays well under the peak: no click at the start.
      const std::size_t head = SAMPLE_RATE / 2000;
      EXPECT_LT(*std::max_element(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(head),
                                  [](float a, float b) { return std::fabs(a) < std::fabs(b); }),
                0.5f * recipe.peak);
    }
  }
  EXPECT_GE(loops, 5);  // the music and the four tools that work while held
  EXPECT_GE(oneShots, 8);
}

// A loop played twice in a row must look like one longer rendering around the join: the step
// across it is of the size of the steps next to it, for notes that ring past the end (summed
// onto the start) and for noise (crossfaded).
TEST(SoundSynth, LoopsJoinTheirEndToTheirStart) {
  struct Case {
    const char* name;
    const char* text;
  };
  const Case cases[] = {
      {"wrapped notes and echo",
       R"({"duration":0.5,"loop":"wrap","echo":{"time":0.13,"feedback":0.5,"mix":0.4},
           "layers":[{"wave":"saw","filter":{"type":"lowpass","cutoff":3000},
                      "envelope":{"attack":0.01,"decay":0.2,"sustain":0.2,"release":0.3},
                      "notes":[[0.3,0.19,"A4"],[0.0,0.1,"E5"]]}]})"},
      {"crossfaded noise",
       R"({"duration":0.5,"loop":"crossfade","crossfade":0.1,
           "layers":[{"wave":"noise","noise":"brown","filter":{"type":"lowpass","cutoff":800}}]})"},
      {"crossfaded tone of a broken number of cycles",
       R"({"duration":0.5,"loop":"crossfade","layers":[{"wave":"sine","frequency":441.3}]})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<float> once = RenderText(c.text);
    std::vector<float> twice = once;
    twice.insert(twice.end(), once.begin(), once.end());
    const std::size_t join = once.size();
    float largestNearJoin = 0.0f;
    for (std::size_t i = join - 200; i < join + 200; ++i)
      if (i != join) largestNearJoin = std::max(largestNearJoin, std::fabs(twice[i] - twice[i - 1]));
    EXPECT_LE(std::fabs(twice[join] - twice[join - 1]), 1.5f * largestNearJoin + 1e-4f);
    EXPECT_GT(Measure(once).rmsDb, -30.0f) << "the join is not hidden in silence";
  }
  // A one-shot of the same notes does not come back: its end is silence.
  const std::vector<float> oneShot =
      RenderText(R"({"duration":0.5,"layers":[{"wave":"saw","notes":[[0.3,0.5,"A4"]]}]})");
  EXPECT_LT(std::fabs(oneShot.back()), 1e-3f);
}

TEST(SoundSynth, NotesRepeatsAndTempoPlaceSoundInTime) {
  // Two quarter notes at 120 beats a minute: sound at 0 and 0.5 s, silence between.
  const std::vector<float> beats = RenderText(
      R"({"tempo":120,"beats":2,"layers":[{"wave":"sine","envelope":{"release":0.01},
          "notes":[[0,0.2,"A4"],[1,0.2,"A4"]]}]})");
  ASSERT_EQ(beats.size(), static_cast<std::size_t>(SAMPLE_RATE));
  auto loudness = [&beats](double from, double to) {
    float most = 0.0f;
    for (auto i = static_cast<std::size_t>(from * SAMPLE_RATE);
         i < static_cast<std::size_t>(to * SAMPLE_RATE); ++i)
      most = std::max(most, std::fabs(beats[i]));
    return most;
  };
  EXPECT_GT(loudness(0.02, 0.09), 0.3f);
  EXPECT_LT(loudness(0.13, 0.48), 1e-3f);
  EXPECT_GT(loudness(0.52, 0.59), 0.3f);
  // A repeat makes `count` copies; pitchStep raises each by that many semitones.
  const SoundRecipe repeated = ParseSound(
      Json::parse(
          R"({"layers":[{"frequency":"A4","length":0.05,"repeat":{"count":3,"interval":0.1,"pitchStep":12}}]})"),
      "test");
  ASSERT_EQ(repeated.layers[0].notes.size(), 3u);
  EXPECT_NEAR(repeated.layers[0].notes[2].frequency, 1760.0f, 0.5f);
  EXPECT_NEAR(repeated.layers[0].notes[2].start, 0.2f, 1e-5f);
}

TEST(SoundSynth, BadParametersNameTheSoundAndTheField) {
  struct Case {
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {R"({"duration":-1,"layers":[{}]})", "test: duration: must be from"},
      {R"({"duration":1e9,"layers":[{}]})", "test: duration: must be from"},
      {R"({"layers":[]})", "test: layers: must be a list"},
      {R"({"layers":[{"wave":"organ"}]})", "test: layers[0]: wave: must be one of"},
      {R"({"layers":[{"notes":[[0,1,"H4"]]}]})", "test: layers[0]: notes[0]: 'H4' is not a note name"},
      {R"({"layers":[{"notes":[[0,1]]}]})", "test: layers[0]: notes[0]: must be [start"},
      {R"({"layers":[{"frequency":200000}]})", "test: layers[0]: frequency: is outside"},
      {R"({"layers":[{"repeat":{"count":1e6}}]})", "test: layers[0]: repeat: count: must be from"},
      {R"({"layers":[{"filter":{"type":"lowpass","q":0}}]})", "test: layers[0]: filter: q: must be from"},
      {R"([1,2])", "test: must be an object"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      ParseSound(Json::parse(c.text), "test");
      ADD_FAILURE() << "accepted";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

TEST(SoundSynth, WavFilesHoldSixteenBitMonoPcmClampedToFullScale) {
  const std::string wav = EncodeWav({0.0f, 0.5f, -1.0f, 3.0f}, 22050);
  ASSERT_EQ(wav.size(), 44u + 8u);
  EXPECT_EQ(wav.substr(0, 4), "RIFF");
  EXPECT_EQ(wav.substr(8, 8), "WAVEfmt ");
  EXPECT_EQ(wav.substr(36, 4), "data");
  auto int16At = [&wav](std::size_t at) {
    return static_cast<std::int16_t>(static_cast<std::uint8_t>(wav[at]) |
                                     (static_cast<std::uint8_t>(wav[at + 1]) << 8));
  };
  EXPECT_EQ(int16At(22), 1);  // one channel
  EXPECT_EQ(int16At(34), 16);
  EXPECT_EQ(int16At(46), 16384);
  EXPECT_EQ(int16At(48), -32767);
  EXPECT_EQ(int16At(50), 32767);
}

}  // namespace
}  // namespace content::sound
