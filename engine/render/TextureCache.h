// The decoded-texture cache: a PNG's pixels stored raw beside it ("<name>.rgba"), so that a
// texture loads with one read instead of a decode. The PNG stays the source of truth: a
// cache is used only when its header, its size, the PNG it was made from (size and hash) and
// its own pixels (hash) all check out, else the caller decodes the PNG. No render device.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// The largest side of a texture loaded from a file, in pixels.
constexpr int MAX_TEXTURE_SIDE = 8192;

// A 64-bit hash of `size` bytes (not cryptographic: it tells a changed or damaged file).
std::uint64_t HashBytes(const void* data, std::size_t size);

// Where the cache of the PNG at `pngPath` lives: the same folder and stem, ".rgba".
std::string TextureCachePath(const std::string& pngPath);

// Writes the cache of a PNG file whose bytes are `png` and whose pixels (RGBA8, bottom row
// first) are `pixels`, atomically (a temporary renamed over the file). False with `*error`.
bool WriteTextureCache(const std::string& cachePath, const std::string& png, int width, int height,
                       const std::vector<std::uint8_t>& pixels, std::string* error = nullptr);

// Fills `pixels` (resized to width x height x 4) from the cache when it was made from these
// PNG bytes at this size and is whole; false with the reason in `*why` otherwise, `pixels`
// then holding nothing of the cache's.
bool ReadTextureCache(const std::string& cachePath, const std::string& png, int width, int height,
                      std::vector<std::uint8_t>& pixels, std::string* why = nullptr);

}  // namespace engine
