// The game's sound synthesiser: renders a sound from its text parameters (layers of
// oscillators or noise, each with an envelope, a filter, notes and repeats; an echo; a loop
// that joins without a seam) into mono samples. Runs at build time in the sound tool and in
// tests; deterministic for given parameters. Depends on nlohmann-json only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace content::sound {

constexpr int SAMPLE_RATE = 44100;  // samples per second of every rendered sound

enum class Waveform { Sine, Triangle, Square, Saw, Noise };
enum class NoiseColor { White, Pink, Brown };
enum class FilterType { None, LowPass, HighPass, BandPass };
// How a looping sound joins its end to its start: an equal-power crossfade of the rendered
// overhang (noise and beds), or the overhang summed onto the start (notes and echoes, whose
// repeated playing then equals one endless rendering).
enum class LoopJoin { Crossfade, Wrap };

struct Envelope {
  float attack = 0.005f;  // seconds from silence to full
  float decay = 0.0f;     // seconds from full down to the sustain level
  float sustain = 1.0f;   // level held until the note's length, 0..1
  float release = 0.05f;  // seconds from the held level back to silence after the note
};

struct Filter {
  FilterType type = FilterType::None;
  float cutoff = 1000.0f;     // Hz at the note's start
  float cutoffEnd = 1000.0f;  // Hz at the note's end (a sweep when it differs)
  float q = 0.707f;
};

struct Note {
  float start = 0.0f;        // seconds from the sound's start
  float length = 0.0f;       // seconds held before the release
  float frequency = 440.0f;  // Hz at the note's start
  float gain = 1.0f;
};

struct Layer {
  Waveform waveform = Waveform::Sine;
  NoiseColor noise = NoiseColor::White;
  float glide = 1.0f;                  // frequency at the note's end over its start
  float vibratoRate = 0.0f;            // Hz
  float vibratoDepth = 0.0f;           // semitones
  float tremoloRate = 0.0f;            // Hz
  float tremoloDepth = 0.0f;           // 0..1 of the level
  std::vector<float> harmonics{1.0f};  // level of partials 1, 2, 3... (oscillators)
  float gain = 1.0f;
  Envelope envelope;
  Filter filter;
  std::vector<Note> notes;  // each rendered with its own envelope and filter
  std::uint32_t seed = 1;
};

struct Echo {
  float time = 0.0f;      // seconds between repeats; 0 is no echo
  float feedback = 0.0f;  // 0..0.9
  float mix = 0.0f;       // level of the echoes, 0..1
};

struct SoundRecipe {
  std::string name;
  float duration = 1.0f;  // seconds (the loop's length for a loop)
  bool isLoop = false;
  LoopJoin loopJoin = LoopJoin::Crossfade;
  float crossfade = 0.1f;  // seconds of overhang joined onto the start of a loop
  float peak = 0.5f;       // the loudest sample after rendering, 0..1 of full scale
  Echo echo;
  std::vector<Layer> layers;
};

// Reads one sound's parameters; throws std::runtime_error "<name>: <field>: <what is wrong>".
// Values are bounded (durations up to 60 s, frequencies 10 Hz to 20 kHz, at most 4000 notes
// per layer) so no file can make the tool run away.
SoundRecipe ParseSound(const nlohmann::json& document, const std::string& name);

// Renders the sound at SAMPLE_RATE: exactly duration × rate samples, scaled so the loudest is
// `peak`; a one-shot starts and ends at silence, a loop's last sample runs on into its first.
std::vector<float> Render(const SoundRecipe& recipe);

// The samples as a 16-bit mono PCM WAV file's bytes.
std::string EncodeWav(const std::vector<float>& samples, int sampleRate);

// Measures of a rendered sound, for the tool's report and the tests.
struct Levels {
  float peak = 0.0f;         // largest magnitude
  float rmsDb = -120.0f;     // dB of full scale
  float largestStep = 0.0f;  // largest difference between neighbouring samples
  float seamStep = 0.0f;     // |last - first|: the step a loop makes at its join
  float startLevel = 0.0f;   // magnitude of the first sample
  float endLevel = 0.0f;     // magnitude of the last sample
  float centroidHz = 0.0f;   // zero-crossing estimate of the brightness
};
Levels Measure(const std::vector<float>& samples);

}  // namespace content::sound
