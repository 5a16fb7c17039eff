/*
 * Stores decoded pixels behind a 40-byte header and takes them back only after a chain of checks.
 * Writing hashes the PNG bytes and the pixels, encodes both hashes into the header and puts the
 * finished file in place by renaming a temporary. Reading compares file size, header, dimensions,
 * PNG and finally the pixel hash; the first mismatch ends it with a reason and an empty `pixels`.
 * Encode and Decode share their byte offsets by hand, so those two must change together.
 */
#include "engine/render/TextureCache.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace engine {

namespace {

// File layout, little-endian: magic, width, height (u32), the PNG's size and hash, the
// pixels' hash (u64), then width x height RGBA8 pixels, bottom row first.
constexpr char MAGIC[8] = {'M', 'L', 'N', 'T', 'E', 'X', '0', '1'};
// 8 magic bytes + 4 + 4 + 8 + 8 + 8 = 40.
constexpr std::size_t HEADER_SIZE = 40;

struct Header {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::uint64_t pngSize = 0;
  std::uint64_t pngHash = 0;
  std::uint64_t pixelHash = 0;
};

// Shifts rather than a memory copy, so the file is little-endian whatever the host: 258 in 4 bytes
// becomes 2, 1, 0, 0.
void Put(std::uint8_t* at, std::uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) at[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

std::uint64_t Get(const std::uint8_t* at, int bytes) {
  std::uint64_t value = 0;
  // Each byte is widened before the shift; as an int, a shift by 32 or more would be undefined.
  for (int i = 0; i < bytes; ++i) value |= static_cast<std::uint64_t>(at[i]) << (8 * i);
  return value;
}

std::array<std::uint8_t, HEADER_SIZE> Encode(const Header& h) {
  std::array<std::uint8_t, HEADER_SIZE> out{};
  std::memcpy(out.data(), MAGIC, sizeof MAGIC);
  Put(out.data() + 8, h.width, 4);
  Put(out.data() + 12, h.height, 4);
  Put(out.data() + 16, h.pngSize, 8);
  Put(out.data() + 24, h.pngHash, 8);
  Put(out.data() + 32, h.pixelHash, 8);
  return out;
}

bool Decode(const std::uint8_t* in, Header& h) {
  if (std::memcmp(in, MAGIC, sizeof MAGIC) != 0) return false;
  h.width = static_cast<std::uint32_t>(Get(in + 8, 4));
  h.height = static_cast<std::uint32_t>(Get(in + 12, 4));
  h.pngSize = Get(in + 16, 8);
  h.pngHash = Get(in + 24, 8);
  h.pixelHash = Get(in + 32, 8);
  return true;
}

// r must lie in 1..63: with 0 the right shift would be by 64, which is undefined.
std::uint64_t RotateLeft(std::uint64_t x, int r) {
  return (x << r) | (x >> (64 - r));
}

// The final avalanche of a 64-bit value (the constants of MurmurHash3's finaliser).
std::uint64_t Avalanche(std::uint64_t h) {
  h ^= h >> 33;
  h *= 0xff51afd7ed558ccdULL;
  h ^= h >> 33;
  h *= 0xc4ceb9fe1a85ec53ULL;
  h ^= h >> 33;
  return h;
}

bool Fail(std::string* why, const std::string& text) {
  if (why != nullptr) *why = text;
  return false;
}

}  // namespace

// The results are stored in cache files, so changing a constant or a step here makes existing
// caches fail their checks.
std::uint64_t HashBytes(const void* data, std::size_t size) {
  constexpr std::uint64_t PRIME = 0x9E3779B97F4A7C15ULL;
  // Four independent lanes over 32-byte blocks keep the multiplier busy on large pictures.
  std::uint64_t lanes[4] = {0x243F6A8885A308D3ULL, 0x13198A2E03707344ULL, 0xA4093822299F31D0ULL,
                            0x082EFA98EC4E6C89ULL};
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  std::size_t i = 0;
  // For 70 bytes the blocks cover 0..63 and the last 6 go through the byte loop below.
  for (; i + 32 <= size; i += 32)
    for (int k = 0; k < 4; ++k) {
      std::uint64_t word = 0;
      std::memcpy(&word, bytes + i + 8 * static_cast<std::size_t>(k), 8);
      lanes[k] = RotateLeft((lanes[k] ^ word) * PRIME, 31);
    }
  // The size goes in too, and the lanes are folded in one after another, so their order counts.
  std::uint64_t h = static_cast<std::uint64_t>(size) * PRIME;
  for (std::uint64_t lane : lanes) h = Avalanche(h ^ lane) * PRIME;
  for (; i < size; ++i) h = (h ^ bytes[i]) * 0x100000001B3ULL;
  return Avalanche(h);
}

std::string TextureCachePath(const std::string& pngPath) {
  std::filesystem::path path(pngPath);
  path.replace_extension(".rgba");
  return path.string();
}

bool WriteTextureCache(const std::string& cachePath, const std::string& png, int width, int height,
                       const std::vector<std::uint8_t>& pixels, std::string* error) {
  const std::size_t expected = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
  if (width <= 0 || height <= 0 || width > MAX_TEXTURE_SIDE || height > MAX_TEXTURE_SIDE ||
      pixels.size() != expected)
    return Fail(error, cachePath + ": no picture of that size to cache");
  Header header;
  header.width = static_cast<std::uint32_t>(width);
  header.height = static_cast<std::uint32_t>(height);
  header.pngSize = png.size();
  header.pngHash = HashBytes(png.data(), png.size());
  header.pixelHash = HashBytes(pixels.data(), pixels.size());
  // The temporary lies beside the cache, so the rename stays within one folder and a reader
  // doesn't meet a half-written file under the final name.
  const std::string temporary = cachePath + ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    auto bytes = Encode(header);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.write(reinterpret_cast<const char*>(pixels.data()), static_cast<std::streamsize>(pixels.size()));
    // Closed before the test, so that a failed flush of buffered bytes shows in the stream's state
    // as well.
    out.close();
    if (!out) {
      std::remove(temporary.c_str());
      return Fail(error, cachePath + ": cannot write the texture cache");
    }
  }
  std::error_code renameError;
  std::filesystem::rename(temporary, cachePath, renameError);
  if (renameError) {
    std::remove(temporary.c_str());
    return Fail(error, cachePath + ": cannot write the texture cache (" + renameError.message() + ")");
  }
  return true;
}

bool ReadTextureCache(const std::string& cachePath, const std::string& png, int width, int height,
                      std::vector<std::uint8_t>& pixels, std::string* why) {
  pixels.clear();
  if (width <= 0 || height <= 0 || width > MAX_TEXTURE_SIDE || height > MAX_TEXTURE_SIDE)
    return Fail(why, "no picture of that size");
  const std::size_t payload = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
  std::error_code error;
  if (!std::filesystem::is_regular_file(cachePath, error)) return Fail(why, "no cache file");
  const std::uintmax_t fileSize = std::filesystem::file_size(cachePath, error);
  // Exact equality rejects truncated and overlong files before anything is read: a 2x2 picture
  // needs 40 + 16 = 56 bytes.
  if (error || fileSize != HEADER_SIZE + payload) return Fail(why, "the cache has the wrong size");
  std::ifstream in(cachePath, std::ios::binary);
  std::array<std::uint8_t, HEADER_SIZE> bytes{};
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  Header header;
  if (!in || !Decode(bytes.data(), header)) return Fail(why, "the cache has no valid header");
  if (header.width != static_cast<std::uint32_t>(width) ||
      header.height != static_cast<std::uint32_t>(height))
    return Fail(why, "the cache is of another size than the PNG");
  // The sizes are compared first, so the hash over the whole PNG runs only when they agree.
  if (header.pngSize != png.size() || header.pngHash != HashBytes(png.data(), png.size()))
    return Fail(why, "the cache was made from another PNG");
  pixels.resize(payload);
  in.read(reinterpret_cast<char*>(pixels.data()), static_cast<std::streamsize>(payload));
  if (!in || static_cast<std::size_t>(in.gcount()) != payload) {
    pixels.clear();
    return Fail(why, "the cache cannot be read to its end");
  }
  // A file of the right length can still hold altered pixels; this check finds them, and clearing
  // keeps them from the caller.
  if (HashBytes(pixels.data(), pixels.size()) != header.pixelHash) {
    pixels.clear();
    return Fail(why, "the cache's pixels are damaged");
  }
  return true;
}

}  // namespace engine
