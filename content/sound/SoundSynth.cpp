/*
 * Turns a JSON description of a sound into mono samples, packs samples into a 16-bit WAV and
 * measures their levels. ParseSound reads the document through Reader, which throws
 * std::runtime_error on a bad field, and converts beats to seconds, so Render can work from a
 * recipe whose values were checked. Render adds the notes of the layers into one buffer, applies
 * the echo to that sum, then closes or joins the ends, and scales to the wanted peak last. Noise
 * and jitter come from seeds in the recipe, so the same recipe renders the same sound again.
 * EncodeWav and Measure need only finished samples.
 */
#include "content/sound/SoundSynth.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <stdexcept>

namespace content::sound {

namespace {

using Json = nlohmann::json;

constexpr double PI = 3.14159265358979323846;
constexpr float MAX_SECONDS = 60.0f;
// These limits hold for pitches and filter cutoffs alike. A lowest value above zero keeps the
// cutoffEnd / cutoff ratio in RenderNote finite.
constexpr float MIN_HZ = 10.0f;
constexpr float MAX_HZ = 20000.0f;
// Counted per layer, and checked again once "repeat" has multiplied the notes.
constexpr std::size_t MAX_NOTES = 4000;
constexpr std::size_t MAX_LAYERS = 16;
constexpr std::size_t MAX_HARMONICS = 16;
constexpr float MIN_ATTACK = 0.001f;  // seconds: anything faster clicks
constexpr float END_FADE = 0.004f;    // seconds of fade that close every one-shot
constexpr float MAX_TAIL = 20.0f;     // seconds of echo rendered past a wrapped loop's end

// Reads fields of one object, naming the sound and the field path in every error.
class Reader {
 public:
  Reader(const Json& object, std::string path) : object_(object), path_(std::move(path)) {
    if (!object_.is_object()) Fail("", "must be an object");
  }

  // An empty field name blames the object itself: "hat: must be an object" against "hat: peak:
  // must be a number".
  [[noreturn]] void Fail(const std::string& field, const std::string& what) const {
    throw std::runtime_error(path_ + (field.empty() ? "" : ": " + field) + ": " + what);
  }
  bool Has(const char* field) const { return object_.contains(field); }
  const Json& At(const char* field) const { return object_.at(field); }
  std::string PathOf(const std::string& field) const { return path_ + ": " + field; }

  // The fallback is returned as it is, without the range check, so callers must pass one that
  // makes sense.
  float Number(const char* field, float fallback, float lowest, float highest) const {
    if (!Has(field)) return fallback;
    const Json& value = At(field);
    if (!value.is_number()) Fail(field, "must be a number");
    const double number = value.get<double>();
    // Written as a negated "inside" test so that NaN, which fails every comparison, is rejected
    // too.
    if (!(number >= lowest && number <= highest))
      Fail(field, "must be from " + Text(lowest) + " to " + Text(highest));
    return static_cast<float>(number);
  }

  std::string Choice(const char* field, const std::string& fallback,
                     const std::vector<std::string>& allowed) const {
    if (!Has(field)) return fallback;
    const Json& value = At(field);
    // A value that isn't a string skips the search and gets the same error as an unknown word.
    if (value.is_string())
      for (const std::string& option : allowed)
        if (value.get<std::string>() == option) return option;
    std::string list;
    for (const std::string& option : allowed) list += (list.empty() ? "" : ", ") + option;
    Fail(field, "must be one of " + list);
  }

 private:
  static std::string Text(float value) {
    char buffer[32];
    // %g prints 60 as "60", where std::to_string would give "60.000000".
    std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(value));
    return buffer;
  }
  // A reference, not a copy: the JSON value must outlive the Reader and whatever At returned.
  const Json& object_;
  std::string path_;
};

// A pitch: a note name ("C4", "F#3", "Bb5") or a number of Hz.
float NoteFrequency(const Json& value, const Reader& where, const std::string& field) {
  double hz = 0.0;
  if (value.is_number()) {
    hz = value.get<double>();
  } else if (value.is_string()) {
    const std::string name = value.get<std::string>();
    // Semitones above C, indexed by letter from A, which is why the list starts at 9. The octave
    // number changes at C, so A4 lies above C4.
    static const int SEMITONES[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    std::size_t at = 0;
    if (name.empty() || std::toupper(static_cast<unsigned char>(name[0])) < 'A' ||
        std::toupper(static_cast<unsigned char>(name[0])) > 'G')
      where.Fail(field, "'" + name + "' is not a note name such as C4, F#3 or Bb5");
    int semitone = SEMITONES[std::toupper(static_cast<unsigned char>(name[0])) - 'A'];
    ++at;
    // The accidental may cross the octave: Cb4 becomes semitone -1 and sounds as B3. Only a small
    // b means flat, while the letter itself may be in either case, so "bb4" is B flat.
    if (at < name.size() && (name[at] == '#' || name[at] == 'b')) semitone += name[at++] == '#' ? 1 : -1;
    // Exactly one digit must remain, so octaves run from 0 to 9 and "C", "C10" and "C-1" are
    // refused.
    if (at + 1 != name.size() || !std::isdigit(static_cast<unsigned char>(name[at])))
      where.Fail(field, "'" + name + "' is not a note name such as C4, F#3 or Bb5");
    // MIDI numbering, where A4 is 69: 12 * (4 + 1) + 9 = 69 gives 440 Hz, and C4 is 60, about
    // 261.6 Hz.
    const double midi = 12.0 * (name[at] - '0' + 1) + semitone;
    hz = 440.0 * std::pow(2.0, (midi - 69.0) / 12.0);
  } else {
    where.Fail(field, "must be a note name or a number of Hz");
  }
  // Note names span Cb0 (15.4 Hz) to B#9 (16.7 kHz) and so always pass; this stops numbers out of
  // range.
  if (!(hz >= MIN_HZ && hz <= MAX_HZ)) where.Fail(field, "is outside 10 Hz to 20 kHz");
  return static_cast<float>(hz);
}

Envelope ParseEnvelope(const Reader& r) {
  Envelope e;
  // The struct's own defaults serve as fallbacks, so an envelope may name just the fields it
  // changes.
  e.attack = r.Number("attack", e.attack, 0.0f, MAX_SECONDS);
  e.decay = r.Number("decay", e.decay, 0.0f, MAX_SECONDS);
  e.sustain = r.Number("sustain", e.sustain, 0.0f, 1.0f);
  e.release = r.Number("release", e.release, 0.0f, MAX_SECONDS);
  return e;
}

Filter ParseFilter(const Reader& r) {
  Filter f;
  const std::string type = r.Choice("type", "none", {"none", "lowpass", "highpass", "bandpass"});
  f.type = type == "lowpass"    ? FilterType::LowPass
           : type == "highpass" ? FilterType::HighPass
           : type == "bandpass" ? FilterType::BandPass
                                : FilterType::None;
  f.cutoff = r.Number("cutoff", f.cutoff, MIN_HZ, MAX_HZ);
  // Falls back to the cutoff read just above, so the order matters: without "cutoffEnd" the filter
  // stays still instead of sweeping to some default.
  f.cutoffEnd = r.Number("cutoffEnd", f.cutoff, MIN_HZ, MAX_HZ);
  f.q = r.Number("q", f.q, 0.1f, 30.0f);
  return f;
}

// Deterministic noise: xorshift32 mapped to [-1, 1).
struct Random {
  std::uint32_t state;
  // Xorshift can't leave state 0 and would return 0 forever, so seed 0 is swapped for another
  // value.
  explicit Random(std::uint32_t seed) : state(seed == 0 ? 0x9E3779B9u : seed) {}
  std::uint32_t Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
  }
  // The top 24 bits fit a float exactly: 0 maps to -1, and the largest, 16777215, to just under 1.
  float Signed() { return static_cast<float>(Next() >> 8) / 8388608.0f - 1.0f; }
};

// Note starts, note lengths and the repeat interval are in beats and become seconds here; envelope
// times and jitter are already seconds. `soundLength` is in seconds and includes the crossfade of
// a loop that has one.
Layer ParseLayer(const Reader& r, float secondsPerBeat, float soundLength) {
  Layer layer;
  const std::string wave = r.Choice("wave", "sine", {"sine", "triangle", "square", "saw", "noise"});
  layer.waveform = wave == "triangle" ? Waveform::Triangle
                   : wave == "square" ? Waveform::Square
                   : wave == "saw"    ? Waveform::Saw
                   : wave == "noise"  ? Waveform::Noise
                                      : Waveform::Sine;
  const std::string noise = r.Choice("noise", "white", {"white", "pink", "brown"});
  layer.noise = noise == "pink" ? NoiseColor::Pink : noise == "brown" ? NoiseColor::Brown : NoiseColor::White;
  layer.gain = r.Number("gain", 1.0f, 0.0f, 4.0f);
  layer.glide = r.Number("glide", 1.0f, 0.05f, 20.0f);
  layer.seed = static_cast<std::uint32_t>(r.Number("seed", 1.0f, 0.0f, 1e9f));
  if (r.Has("vibrato")) {
    Reader v(r.At("vibrato"), r.PathOf("vibrato"));
    layer.vibratoRate = v.Number("rate", 0.0f, 0.0f, 50.0f);
    layer.vibratoDepth = v.Number("depth", 0.0f, 0.0f, 12.0f);
  }
  if (r.Has("tremolo")) {
    Reader t(r.At("tremolo"), r.PathOf("tremolo"));
    layer.tremoloRate = t.Number("rate", 0.0f, 0.0f, 50.0f);
    layer.tremoloDepth = t.Number("depth", 0.0f, 0.0f, 1.0f);
  }
  if (r.Has("harmonics")) {
    const Json& h = r.At("harmonics");
    if (!h.is_array() || h.empty() || h.size() > MAX_HARMONICS)
      r.Fail("harmonics", "must be a list of 1 to 16 levels");
    // The given levels replace the default list instead of adding to it.
    layer.harmonics.clear();
    for (const Json& level : h) {
      if (!level.is_number() || !(level.get<double>() >= 0.0 && level.get<double>() <= 4.0))
        r.Fail("harmonics", "levels must be numbers from 0 to 4");
      layer.harmonics.push_back(level.get<float>());
    }
  }
  if (r.Has("envelope")) layer.envelope = ParseEnvelope(Reader(r.At("envelope"), r.PathOf("envelope")));
  // Done outside the condition above, so a layer without an "envelope" gets the shortest attack as
  // well.
  layer.envelope.attack = std::max(layer.envelope.attack, MIN_ATTACK);
  if (r.Has("filter")) layer.filter = ParseFilter(Reader(r.At("filter"), r.PathOf("filter")));

  const float baseFrequency = r.Has("frequency") ? NoteFrequency(r.At("frequency"), r, "frequency") : 440.0f;
  if (r.Has("notes")) {
    const Json& notes = r.At("notes");
    if (!notes.is_array() || notes.size() > MAX_NOTES)
      r.Fail("notes", "must be a list of at most 4000 notes");
    for (std::size_t i = 0; i < notes.size(); ++i) {
      const Json& n = notes[i];
      const std::string field = "notes[" + std::to_string(i) + "]";
      // The pitch, n[2], is left out of this test because NoteFrequency checks it and reports
      // under the same field.
      if (!n.is_array() || n.size() < 3 || n.size() > 4 || !n[0].is_number() || !n[1].is_number() ||
          (n.size() == 4 && !n[3].is_number()))
        r.Fail(field, "must be [start, length, pitch] or [start, length, pitch, gain]");
      Note note;
      note.start = n[0].get<float>() * secondsPerBeat;
      note.length = n[1].get<float>() * secondsPerBeat;
      note.frequency = NoteFrequency(n[2], r, field);
      note.gain = n.size() == 4 ? n[3].get<float>() : 1.0f;
      // The limits apply after the change to seconds: at tempo 30 a beat lasts 2 s, so a start at
      // beat 40 is 80 s and fails.
      if (!(note.start >= 0.0f && note.start <= MAX_SECONDS && note.length >= 0.0f &&
            note.length <= MAX_SECONDS && note.gain >= 0.0f && note.gain <= 4.0f))
        r.Fail(field, "start and length must be from 0 to 60 s and the gain from 0 to 4");
      layer.notes.push_back(note);
    }
  } else {
    Note note;
    note.start = r.Number("start", 0.0f, 0.0f, MAX_SECONDS) * secondsPerBeat;
    // By default the note is held until just its release is left: a 2 s sound with start 0.5 and
    // release 0.3 holds for 1.2 s. If start and release already fill the sound, the hold is 0.
    const float fallbackLength = std::max(0.0f, soundLength - note.start - layer.envelope.release);
    // The fallback is divided into beats because the result, like a written length, is multiplied
    // back into seconds.
    note.length = r.Number("length", fallbackLength / secondsPerBeat, 0.0f, MAX_SECONDS) * secondsPerBeat;
    note.frequency = baseFrequency;
    layer.notes.push_back(note);
  }
  if (r.Has("repeat")) {
    // Copies of the notes at even intervals, each a little off in time, pitch and level.
    Reader rep(r.At("repeat"), r.PathOf("repeat"));
    const int count = static_cast<int>(rep.Number("count", 1.0f, 1.0f, 1000.0f));
    const float interval = rep.Number("interval", 0.1f, 0.0f, MAX_SECONDS) * secondsPerBeat;
    const float jitter = rep.Number("jitter", 0.0f, 0.0f, 1.0f);
    const float pitchJitter = rep.Number("pitchJitter", 0.0f, 0.0f, 12.0f);
    const float gainJitter = rep.Number("gainJitter", 0.0f, 0.0f, 1.0f);
    const float pitchStep = rep.Number("pitchStep", 0.0f, -12.0f, 12.0f);
    // Checked before the copies are made, so a huge count fails early instead of filling memory.
    if (layer.notes.size() * static_cast<std::size_t>(count) > MAX_NOTES)
      rep.Fail("count", "makes more than 4000 notes");
    Random random(layer.seed * 7919u + 17u);
    std::vector<Note> repeated;
    // Each copy draws three random numbers in a fixed order (time, pitch, level), even when a
    // jitter is 0. Changing one jitter therefore leaves the random draws of the others alone. The
    // first copy is jittered too.
    for (int k = 0; k < count; ++k)
      for (const Note& base : layer.notes) {
        Note note = base;
        // Kept from going below 0, since RenderNote turns the start into an unsigned sample index.
        note.start = std::max(0.0f, base.start + static_cast<float>(k) * interval + jitter * random.Signed());
        // The step builds up from copy to copy: a pitchStep of 2 gives 0, 2, 4, 6 semitones before
        // jitter.
        const float semitones = pitchStep * static_cast<float>(k) + pitchJitter * random.Signed();
        note.frequency = std::clamp(base.frequency * std::pow(2.0f, semitones / 12.0f), MIN_HZ, MAX_HZ);
        // Jitter can only make a copy quieter: with gainJitter 0.4 the factor lies between about
        // 0.6 and 1.
        note.gain = base.gain * (1.0f - gainJitter * 0.5f * (random.Signed() + 1.0f));
        repeated.push_back(note);
      }
    layer.notes = std::move(repeated);
  }
  return layer;
}

// A biquad (the audio cookbook's forms), retuned as its cutoff sweeps.
class Biquad {
 public:
  // Changes the coefficients but leaves the past samples alone, so a sweep can retune in mid-note
  // without restarting the filter.
  void Tune(FilterType type, double cutoff, double q) {
    // The cap stays below half the sample rate; there w would be PI and its sine, and with it
    // alpha, would fall to 0.
    const double w = 2.0 * PI * std::min(cutoff, 0.45 * SAMPLE_RATE) / SAMPLE_RATE;
    const double alpha = std::sin(w) / (2.0 * q), c = std::cos(w);
    double b0 = 1.0, b1 = 0.0, b2 = 0.0;
    if (type == FilterType::LowPass) {
      b0 = (1.0 - c) / 2.0, b1 = 1.0 - c, b2 = (1.0 - c) / 2.0;
    } else if (type == FilterType::HighPass) {
      b0 = (1.0 + c) / 2.0, b1 = -(1.0 + c), b2 = (1.0 + c) / 2.0;
    } else {
      // Band-pass. FilterType::None would land here too, but RenderNote doesn't use the filter for
      // it.
      b0 = alpha, b1 = 0.0, b2 = -alpha;
    }
    const double a0 = 1.0 + alpha;
    b0_ = b0 / a0, b1_ = b1 / a0, b2_ = b2 / a0, a1_ = -2.0 * c / a0, a2_ = (1.0 - alpha) / a0;
  }
  double Step(double x) {
    const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    // The older value must be moved on before the newer one is overwritten.
    x2_ = x1_, x1_ = x, y2_ = y1_, y1_ = y;
    return y;
  }

 private:
  double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// The envelope's level `t` seconds into a note held for `length` seconds.
double EnvelopeAt(const Envelope& e, double t, double length) {
  // The level while the note is held. It is a separate step because the release has to start from
  // whatever level this gives at the note's end.
  auto held = [&e](double at) {
    if (at < e.attack) return at / e.attack;
    if (at < e.attack + e.decay) {
      // An exponential fall, divided by its own value at the end so that it lands exactly on the
      // sustain level. Halfway through the decay about 92% of the drop is done: with sustain 0.5
      // the level is then 0.54.
      const double k = 1.0 - std::exp(-5.0 * (at - e.attack) / e.decay);
      return 1.0 + (e.sustain - 1.0) * k / (1.0 - std::exp(-5.0));
    }
    return static_cast<double>(e.sustain);
  };
  if (t < length) return held(t);
  if (e.release <= 0.0f) return 0.0;
  const double r = (t - length) / e.release;
  if (r >= 1.0) return 0.0;
  // A note released during its attack fades from the level it had reached: attack 0.1 s and length
  // 0.05 s start the fade at 0.5, and halfway through the release the level is 0.5 * 0.25 = 0.125.
  return held(length) * (1.0 - r) * (1.0 - r);
}

// The polynomial band-limited step correction for a phase in [0, 1) moving `dt` per sample.
double PolyBlep(double t, double dt) {
  // Rounds off a waveform's jump over one sample on each side of the phase wrap: the result climbs
  // from 0 to 1 just before the wrap, and from -1 back to 0 just after it. A rising saw subtracts
  // it, so its 1 and -1 both meet at 0.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

// Adds one note of `layer` into `out`, which is long enough for its release.
void RenderNote(const Layer& layer, const Note& note, std::uint32_t seed, std::vector<double>& out) {
  const double rate = SAMPLE_RATE;
  const double length = note.length;
  // Includes the release, so glide and filter sweep go on until the note has faded, not just until
  // it is let go.
  const double total = length + layer.envelope.release;
  const std::size_t first = static_cast<std::size_t>(std::lround(note.start * rate));
  const std::size_t count = static_cast<std::size_t>(std::ceil(total * rate));
  Random random(seed);
  Biquad filter;
  const bool isFiltered = layer.filter.type != FilterType::None;
  // Oscillator, noise and filter state belong to this one note, so overlapping notes don't disturb
  // each other.
  double phase = 0.0, pink0 = 0.0, pink1 = 0.0, pink2 = 0.0, brown = 0.0;
  // The second condition cuts off a note that runs past the buffer; one that starts beyond it adds
  // nothing.
  for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
    const double t = static_cast<double>(i) / rate;
    const double progress = total > 0.0 ? t / total : 0.0;
    // Retuning needs a power, a sine and a cosine, so it happens once in 32 samples. Sample 0 is
    // included, which tunes the filter before its first Step.
    if (isFiltered && i % 32 == 0) {
      // Sweeps by equal ratios, as pitch is heard: from 200 to 3200 Hz it passes 800 Hz halfway,
      // not 1700.
      const double cutoff =
          layer.filter.cutoff * std::pow(layer.filter.cutoffEnd / layer.filter.cutoff, progress);
      filter.Tune(layer.filter.type, cutoff, layer.filter.q);
    }
    double value = 0.0;
    if (layer.waveform == Waveform::Noise) {
      const double white = random.Signed();
      if (layer.noise == NoiseColor::White) {
        value = white;
      } else if (layer.noise == NoiseColor::Pink) {
        // Three smoothed copies of the white noise, each with a different memory, add up to
        // roughly the falling spectrum of pink noise.
        pink0 = 0.99765 * pink0 + white * 0.0990460;
        pink1 = 0.96300 * pink1 + white * 0.2965164;
        pink2 = 0.57000 * pink2 + white * 1.0526913;
        value = (pink0 + pink1 + pink2 + white * 0.1848) * 0.22;
      } else {
        // A running sum of white noise with a small leak; dividing by 1.02 keeps it within -1 to 1
        // instead of letting it drift away.
        brown = (brown + 0.02 * white) / 1.02;
        value = brown * 3.5;
      }
    } else {
      // Glide is the ratio of the last pitch to the first: 440 Hz with glide 2 is at about 622 Hz
      // halfway and nears 880 Hz at the end.
      double frequency = note.frequency * std::pow(static_cast<double>(layer.glide), progress);
      // The depth is in semitones to each side, so 12 swings a full octave up and down.
      if (layer.vibratoDepth > 0.0f)
        frequency *= std::pow(2.0, layer.vibratoDepth * std::sin(2.0 * PI * layer.vibratoRate * t) / 12.0);
      const double dt = frequency / rate;
      if (layer.waveform == Waveform::Sine) {
        for (std::size_t h = 0; h < layer.harmonics.size(); ++h) {
          const double k = static_cast<double>(h + 1);
          // Harmonics too close to half the sample rate are left out, since above it they would
          // fold back as false tones. The phase wraps by whole cycles and k is whole, so the wrap
          // causes no jump in any harmonic.
          if (frequency * k < 0.45 * rate) value += layer.harmonics[h] * std::sin(2.0 * PI * phase * k);
        }
      } else if (layer.waveform == Waveform::Triangle) {
        // Runs from -1 at phase 0 to 1 at 0.5 and back. It has corners but no jumps, so it gets no
        // step correction.
        value = 1.0 - 4.0 * std::fabs(phase - 0.5);
      } else if (layer.waveform == Waveform::Square) {
        // Two jumps per cycle need two corrections: the upward one at phase 0, and the downward
        // one at 0.5, found by shifting the phase by half a cycle.
        value = (phase < 0.5 ? 1.0 : -1.0) + PolyBlep(phase, dt) - PolyBlep(std::fmod(phase + 0.5, 1.0), dt);
      } else {
        value = 2.0 * phase - 1.0 - PolyBlep(phase, dt);
      }
      // The phase is summed up sample by sample instead of computed from t, so a changing
      // frequency bends the wave without breaking it.
      phase += dt;
      phase -= std::floor(phase);
    }
    // Filtering comes before the envelope, so the filter's ringing is shaped by the attack and
    // release as well.
    if (isFiltered) value = filter.Step(value);
    double level = EnvelopeAt(layer.envelope, t, length) * layer.gain * note.gain;
    // Tremolo only lowers the level and starts at full: a depth of 0.4 swings between 1 and 0.6.
    if (layer.tremoloDepth > 0.0f)
      level *= 1.0 - layer.tremoloDepth * 0.5 * (1.0 - std::cos(2.0 * PI * layer.tremoloRate * t));
    out[first + i] += value * level;
  }
}

double EchoTail(const Echo& echo) {
  if (echo.time <= 0.0f || echo.mix <= 0.0f) return 0.0;
  // Without feedback there is a single repeat, and the logarithm of 0 is avoided. Otherwise time
  // 0.5 and feedback 0.5 give 0.5 * (1 + 9.97), about 5.5 s.
  if (echo.feedback <= 0.0f) return echo.time;
  // Repeats until they are 60 dB down.
  return std::min<double>(MAX_TAIL, echo.time * (1.0 + std::log(0.001) / std::log(echo.feedback)));
}

}  // namespace

SoundRecipe ParseSound(const Json& document, const std::string& name) {
  Reader r(document, name);
  SoundRecipe recipe;
  recipe.name = name;
  // The default of 60 makes a beat last one second, so a sound without "tempo" can give its times
  // in seconds.
  const float tempo = r.Number("tempo", 60.0f, 20.0f, 400.0f);
  const float secondsPerBeat = 60.0f / tempo;
  // "beats" wins when both are present; "duration" is in seconds whatever the tempo.
  recipe.duration = r.Has("beats") ? r.Number("beats", 1.0f, 0.01f, 400.0f) * secondsPerBeat
                                   : r.Number("duration", 1.0f, 0.01f, MAX_SECONDS);
  // Needed for "beats", whose own limit is in beats: 400 of them at tempo 60 would last 400 s.
  if (recipe.duration > MAX_SECONDS) r.Fail("beats", "make more than 60 s");
  const std::string loop = r.Choice("loop", "none", {"none", "crossfade", "wrap"});
  recipe.isLoop = loop != "none";
  recipe.loopJoin = loop == "wrap" ? LoopJoin::Wrap : LoopJoin::Crossfade;
  recipe.crossfade =
      r.Number("crossfade", std::min(0.1f, recipe.duration / 2.0f), 0.001f, recipe.duration / 2.0f);
  recipe.peak = r.Number("peak", 0.5f, 0.01f, 0.98f);
  if (r.Has("echo")) {
    Reader e(r.At("echo"), r.PathOf("echo"));
    recipe.echo.time = e.Number("time", 0.0f, 0.0f, 5.0f) * (r.Has("tempo") ? secondsPerBeat : 1.0f);
    // Staying below 1 makes the repeats die away and keeps the logarithm in EchoTail negative.
    recipe.echo.feedback = e.Number("feedback", 0.0f, 0.0f, 0.9f);
    recipe.echo.mix = e.Number("mix", 0.0f, 0.0f, 1.0f);
  }
  if (!r.Has("layers") || !r.At("layers").is_array() || r.At("layers").empty() ||
      r.At("layers").size() > MAX_LAYERS)
    r.Fail("layers", "must be a list of 1 to 16 layers");
  // A crossfaded loop is rendered past its end, and a layer's default note must last through that
  // extra part or the blend would fade in from silence.
  const float soundLength =
      recipe.duration + (recipe.isLoop && recipe.loopJoin == LoopJoin::Crossfade ? recipe.crossfade : 0.0f);
  const Json& layers = r.At("layers");
  for (std::size_t i = 0; i < layers.size(); ++i)
    recipe.layers.push_back(ParseLayer(Reader(layers[i], name + ": layers[" + std::to_string(i) + "]"),
                                       secondsPerBeat, soundLength));
  return recipe;
}

std::vector<float> Render(const SoundRecipe& recipe) {
  const std::size_t n =
      std::max<std::size_t>(1, static_cast<std::size_t>(std::lround(recipe.duration * SAMPLE_RATE)));
  // When the last release ends, in seconds; it sets how far a wrapped loop is rendered.
  double lastEnd = 0.0;
  for (const Layer& layer : recipe.layers)
    for (const Note& note : layer.notes)
      lastEnd = std::max(lastEnd, static_cast<double>(note.start + note.length + layer.envelope.release));
  // A one-shot renders just its duration, a crossfaded loop adds the overlap, and a wrapped loop
  // goes on until its notes and echoes have ended, within the limits.
  std::size_t rendered = n;
  if (recipe.isLoop && recipe.loopJoin == LoopJoin::Crossfade)
    rendered = n + static_cast<std::size_t>(std::lround(recipe.crossfade * SAMPLE_RATE));
  else if (recipe.isLoop)
    rendered = std::max(
        n, static_cast<std::size_t>(std::ceil(
               (std::min(lastEnd, static_cast<double>(MAX_SECONDS)) + EchoTail(recipe.echo)) * SAMPLE_RATE)));

  std::vector<double> mix(rendered, 0.0);
  for (std::size_t l = 0; l < recipe.layers.size(); ++l) {
    const Layer& layer = recipe.layers[l];
    // A note's noise seed comes from the layer's seed and the note's index, not the layer's
    // position, so reordering layers keeps their noise.
    for (std::size_t k = 0; k < layer.notes.size(); ++k)
      RenderNote(layer, layer.notes[k],
                 layer.seed * 2654435761u + static_cast<std::uint32_t>(k) * 40503u + 1u, mix);
  }
  if (recipe.echo.time > 0.0f && recipe.echo.mix > 0.0f) {
    // At least one sample, so that echoes[i - delay] below is an entry already computed.
    const std::size_t delay =
        std::max<std::size_t>(1, static_cast<std::size_t>(std::lround(recipe.echo.time * SAMPLE_RATE)));
    std::vector<double> echoes(rendered, 0.0);
    // Each repeat feeds the next: a click of 1 comes back as 1, then feedback, then feedback
    // squared, one delay apart.
    for (std::size_t i = delay; i < rendered; ++i)
      echoes[i] = mix[i - delay] + recipe.echo.feedback * echoes[i - delay];
    // Added in a second pass, because the loop above must read the dry sound; the feedback would
    // otherwise be counted twice.
    for (std::size_t i = 0; i < rendered; ++i) mix[i] += recipe.echo.mix * echoes[i];
  }

  std::vector<double> out(n, 0.0);
  if (!recipe.isLoop) {
    std::copy_n(mix.begin(), n, out.begin());
    // The fade is counted back from the end, and its first factor, 0, falls on the last sample. A
    // sound shorter than the fade is faded whole.
    const std::size_t fade = std::min(n, static_cast<std::size_t>(END_FADE * SAMPLE_RATE));
    for (std::size_t i = 0; i < fade; ++i)
      out[n - 1 - i] *= static_cast<double>(i) / static_cast<double>(fade);
  } else if (recipe.loopJoin == LoopJoin::Wrap) {
    // What rings past the end is added to the beginning, as if the previous round were still
    // sounding: with n = 4, sample 9 lands on 1.
    for (std::size_t i = 0; i < rendered; ++i) out[i % n] += mix[i];
  } else {
    std::copy_n(mix.begin(), n, out.begin());
    const std::size_t x = rendered - n;
    // Output 0 is mix[n], the sample that follows the loop's last one, so the seam runs on
    // unbroken. The blend then moves over to the true beginning. The squares of the two weights
    // add up to 1, which keeps the loudness of unrelated signals such as noise steady.
    for (std::size_t i = 0; i < x; ++i) {
      const double f = static_cast<double>(i) / static_cast<double>(x);
      out[i] = mix[i] * std::sqrt(f) + mix[n + i] * std::sqrt(1.0 - f);
    }
  }

  // Measured after the ends are joined, since wrapping can raise the level. Layer gains therefore
  // set only the balance between layers, and "peak" sets the final level.
  double largest = 0.0;
  for (double v : out) largest = std::max(largest, std::fabs(v));
  // Silence stays silent instead of being divided by almost nothing.
  const double scale = largest > 1e-12 ? recipe.peak / largest : 0.0;
  std::vector<float> samples(n);
  for (std::size_t i = 0; i < n; ++i) samples[i] = static_cast<float>(out[i] * scale);
  return samples;
}

std::string EncodeWav(const std::vector<float>& samples, int sampleRate) {
  std::string bytes;
  // WAV stores numbers with the low byte first; shifting gives that order on any machine.
  auto put32 = [&bytes](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  };
  auto put16 = [&bytes](std::uint16_t v) {
    bytes.push_back(static_cast<char>(v & 0xFF));
    bytes.push_back(static_cast<char>(v >> 8));
  };
  const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  bytes += "RIFF";
  // The size leaves out its own 8 leading bytes of the 44-byte header: one sample makes 36 + 2 =
  // 38 in a file of 46 bytes.
  put32(36 + dataBytes);
  bytes += "WAVEfmt ";
  put32(16);
  put16(1);  // PCM
  put16(1);  // mono
  put32(static_cast<std::uint32_t>(sampleRate));
  // Bytes per second, then bytes per sample frame, then bits per sample; the three must agree for
  // 16-bit mono.
  put32(static_cast<std::uint32_t>(sampleRate) * 2);
  put16(2);
  put16(16);
  bytes += "data";
  put32(dataBytes);
  for (float s : samples) {
    // Clamping comes first because a larger value would wrap to the opposite sign in 16 bits.
    // Scaling by 32767 keeps both sides equal: -1 becomes -32767.
    const long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
    put16(static_cast<std::uint16_t>(static_cast<std::int16_t>(v)));
  }
  return bytes;
}

Levels Measure(const std::vector<float>& samples) {
  Levels levels;
  // Returns the defaults, as front() and back() below need at least one sample.
  if (samples.empty()) return levels;
  double sum = 0.0;
  std::size_t crossings = 0;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const float s = samples[i];
    levels.peak = std::max(levels.peak, std::fabs(s));
    sum += static_cast<double>(s) * s;
    if (i > 0) {
      levels.largestStep = std::max(levels.largestStep, std::fabs(s - samples[i - 1]));
      // Zero counts as positive, so a wave that touches 0 on its way down is counted once, not
      // twice.
      if ((s >= 0.0f) != (samples[i - 1] >= 0.0f)) ++crossings;
    }
  }
  const double rms = std::sqrt(sum / static_cast<double>(samples.size()));
  // The floor meets the formula: an rms of 1e-6 is exactly -120 dB, and silence would otherwise
  // give minus infinity.
  levels.rmsDb = rms > 1e-6 ? static_cast<float>(20.0 * std::log10(rms)) : -120.0f;
  // The jump heard when playback goes from the last sample straight back to the first.
  levels.seamStep = std::fabs(samples.back() - samples.front());
  levels.startLevel = std::fabs(samples.front());
  levels.endLevel = std::fabs(samples.back());
  // An estimate from sign changes, two per cycle, not from a spectrum: 200 changes in one second
  // give 100 Hz.
  levels.centroidHz = static_cast<float>(static_cast<double>(crossings) * SAMPLE_RATE /
                                         (2.0 * static_cast<double>(samples.size())));
  return levels;
}

}  // namespace content::sound
