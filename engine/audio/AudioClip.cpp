/*
 * Turns the bytes of a RIFF WAVE file into one mono float clip and registers that decoding as the
 * loader for the "sound" asset kind. The decoder walks the chunks from byte 12, takes the sample
 * layout from the format chunk and returns at the first data chunk after it, skipping chunks of
 * other kinds. Rejected input leaves through one local helper that throws ContentError, and the
 * code after each check relies on that throw.
 */
#include "engine/audio/AudioClip.h"

#include <cstdint>

#include "engine/core/AuthoredData.h"
#include "engine/core/Resources.h"

namespace engine::audio {

namespace {

// Each byte passes through unsigned char because plain char may be signed, and a byte of 0x80 or
// more would then spread ones into the higher bits. The caller must have checked that four bytes
// exist at `at`.
std::uint32_t Le32(const std::string& b, std::size_t at) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}

std::uint16_t Le16(const std::string& b, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1])
                                                                            << 8);
}

// A sound's name is a plain word: it becomes part of a path under the assets.
bool IsPlainName(const std::string& name) {
  if (name.empty() || name.size() > 64) return false;
  for (char c : name)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-'))
      return false;
  return true;
}

}  // namespace

AudioClip DecodeWav(const std::string& bytes, const std::string& name, const std::string& file) {
  auto fail = [&file](const std::string& what) -> void { throw ContentError(file + ": " + what); };
  if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0)
    fail("not a RIFF WAVE file");
  int channels = 0, rate = 0;
  bool hasFormat = false;
  std::size_t at = 12;
  while (at + 8 <= bytes.size()) {
    const std::string id = bytes.substr(at, 4);
    const std::uint32_t size = Le32(bytes, at + 4);
    const std::size_t body = at + 8;
    // The loop condition guarantees body <= bytes.size(), so this subtraction cannot wrap, while
    // body + size could on a 32-bit size_t.
    if (size > bytes.size() - body) fail("chunk '" + id + "' runs past the end of the file");
    if (id == "fmt ") {
      if (size < 16) fail("format chunk too short");
      const std::uint16_t format = Le16(bytes, body), bits = Le16(bytes, body + 14);
      channels = Le16(bytes, body + 2);
      rate = static_cast<int>(Le32(bytes, body + 4));
      if (format != 1 || bits != 16) fail("only 16-bit PCM is read");
      if (channels < 1 || channels > 2) fail("only one or two channels are read");
      // A rate too large for int turns negative in the cast above and is refused by the lower
      // bound.
      if (rate < 8000 || rate > 192000)
        fail("sample rate " + std::to_string(rate) + " is outside 8 to 192 kHz");
      hasFormat = true;
    } else if (id == "data") {
      if (!hasFormat) fail("data before the format chunk");
      // A frame is two bytes per channel, and an incomplete last frame is dropped: 10 bytes of
      // stereo give 10 / 4 = 2 frames. The format check has already made channels 1 or 2, so the
      // divisor is never zero.
      const std::size_t frames = size / (2u * static_cast<std::size_t>(channels));
      std::vector<float> samples(frames);
      for (std::size_t i = 0; i < frames; ++i) {
        float sum = 0.0f;
        for (int c = 0; c < channels; ++c)
          sum += static_cast<float>(static_cast<std::int16_t>(Le16(
                     bytes,
                     body + (i * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)) * 2))) /
                 32768.0f;
        // Averaging instead of summing keeps the folded sample within -1..1 even when both
        // channels are at full level.
        samples[i] = sum / static_cast<float>(channels);
      }
      return AudioClip(name, std::move(samples), rate);
    }
    // Chunks are padded to an even length, and the pad byte is not part of size: a body at 20 with
    // size 5 puts the next header at 26.
    at = body + size + (size & 1u);
  }
  fail(hasFormat ? "no data chunk" : "no format chunk");
  return AudioClip(name, {}, 0);  // not reached
}

void RegisterAudioClipLoader(Resources& resources) {
  resources.RegisterAssetLoader<AudioClip>("sound", [](const std::string& name, Resources& r) {
    // The name is checked before it is joined into a path, so separators and dots cannot lead out
    // of the sounds folder.
    if (!IsPlainName(name))
      throw ContentError("sound '" + name + "': a sound's name is letters, digits, _ and -");
    const std::string relative = "sounds/" + name + ".wav";
    return std::make_shared<AudioClip>(DecodeWav(r.ReadText(relative), name, r.AssetPath(relative)));
  });
}

}  // namespace engine::audio
