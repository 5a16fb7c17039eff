#include "engine/render/TextureLoader.h"

#include <fstream>
#include <limits>
#include <utility>

#include "engine/core/AuthoredData.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/TextureCache.h"

// Static so another module's stb implementation can never clash with these.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

namespace engine {

namespace {

// The whole file as bytes; false when it cannot be read.
bool ReadBytes(const std::string& path, std::string& bytes) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return false;
  const std::streamoff size = in.tellg();
  if (size < 0 || !in.seekg(0)) return false;
  bytes.resize(static_cast<std::size_t>(size));
  in.read(bytes.data(), size);
  return static_cast<std::streamoff>(in.gcount()) == size;
}

// Decodes PNG bytes into RGBA8 rows bottom first; false with stb's reason.
bool DecodePng(const std::string& png, int expectWidth, int expectHeight, std::vector<std::uint8_t>& out,
               int* width, int* height, std::string* why) {
  if (png.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
    *why = "the file is too large";
    return false;
  }
  int w = 0, h = 0, channels = 0;
  stbi_set_flip_vertically_on_load(1);  // GL samples rows bottom first
  stbi_uc* pixels = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(png.data()),
                                          static_cast<int>(png.size()), &w, &h, &channels, 4);
  if (pixels == nullptr) {
    const char* reason = stbi_failure_reason();
    *why = reason != nullptr ? reason : "unknown error";
    return false;
  }
  bool fits = (expectWidth == 0 || w == expectWidth) && (expectHeight == 0 || h == expectHeight);
  if (fits) {
    out.assign(pixels, pixels + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    *width = w;
    *height = h;
  } else {
    *why = "the picture's size changed while it was loaded";
  }
  stbi_image_free(pixels);
  return fits;
}

// The size in a PNG's header, read without decoding; a ContentError naming `path` when the
// file is no picture stb can read or is larger than a texture may be.
glm::ivec2 PngSize(const std::string& path) {
  int width = 0, height = 0, channels = 0;
  if (stbi_info(path.c_str(), &width, &height, &channels) == 0) {
    std::ifstream exists(path);
    const char* why = exists ? stbi_failure_reason() : "file not found";
    throw ContentError(path + ": cannot load the texture (" + (why != nullptr ? why : "unknown error") + ")");
  }
  if (width <= 0 || height <= 0 || width > MAX_TEXTURE_SIDE || height > MAX_TEXTURE_SIDE)
    throw ContentError(path + ": cannot load the texture (" + std::to_string(width) + "x" +
                       std::to_string(height) + " pixels; at most " + std::to_string(MAX_TEXTURE_SIDE) +
                       " a side)");
  return {width, height};
}

// Fills `pixels` with the picture of the PNG at `path`: from its cache when that checks out,
// else decoded. A file that has become unreadable since its header was read is an error
// line naming it, and the texture stays clear.
void FetchPixels(const std::string& path, int width, int height, std::vector<std::uint8_t>& pixels) {
  std::string png;
  if (!ReadBytes(path, png)) {
    Log::Error(path + ": cannot read the texture");
    return;
  }
  if (ReadTextureCache(TextureCachePath(path), png, width, height, pixels)) return;
  int w = 0, h = 0;
  std::string why;
  if (!DecodePng(png, width, height, pixels, &w, &h, &why)) {
    pixels.clear();
    Log::Error(path + ": cannot decode the texture (" + why + ")");
  }
}

}  // namespace

std::shared_ptr<Texture> LoadTextureFile(const std::string& path, const std::string& name) {
  std::string png;
  std::vector<std::uint8_t> pixels;
  int width = 0, height = 0;
  std::string why = "file not found";
  if (!ReadBytes(path, png) || !DecodePng(png, 0, 0, pixels, &width, &height, &why))
    throw ContentError(path + ": cannot load the texture (" + why + ")");
  auto texture = std::make_shared<Texture>(width, height, name);
  texture->pixels() = std::move(pixels);
  texture->MarkChanged();
  return texture;
}

std::shared_ptr<Texture> LoadTextureOnUse(const std::string& path, const std::string& name) {
  glm::ivec2 size = PngSize(path);
  return std::make_shared<Texture>(size.x, size.y, name, [path, size](std::vector<std::uint8_t>& pixels) {
    FetchPixels(path, size.x, size.y, pixels);
  });
}

bool CacheTextureFile(const std::string& path, std::string* error) {
  std::string png;
  std::vector<std::uint8_t> pixels;
  int width = 0, height = 0;
  std::string why = "file not found";
  if (!ReadBytes(path, png) || !DecodePng(png, 0, 0, pixels, &width, &height, &why)) {
    if (error != nullptr) *error = path + ": cannot load the texture (" + why + ")";
    return false;
  }
  return WriteTextureCache(TextureCachePath(path), png, width, height, pixels, error);
}

void RegisterTextureLoader(Resources& resources) {
  resources.RegisterAssetLoader<Texture>("texture", [](const std::string& name, Resources& r) {
    return LoadTextureOnUse(r.AssetPath("textures/" + name + ".png"), name);
  });
}

bool WritePng(const std::string& path, const std::vector<std::uint8_t>& rgba, glm::ivec2 size,
              std::string* error) {
  std::size_t expected = static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y) * 4;
  if (size.x <= 0 || size.y <= 0 || rgba.size() < expected) {
    if (error != nullptr) *error = path + ": no pixels to write";
    return false;
  }
  stbi_flip_vertically_on_write(1);  // files are top row first
  if (stbi_write_png(path.c_str(), size.x, size.y, 4, rgba.data(), size.x * 4) == 0) {
    if (error != nullptr) *error = path + ": cannot write the PNG file";
    return false;
  }
  return true;
}

}  // namespace engine
