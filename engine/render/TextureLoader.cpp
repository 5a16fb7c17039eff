#include "engine/render/TextureLoader.h"

#include <cstring>

#include "engine/core/AuthoredData.h"
#include "engine/core/Resources.h"

// Static so another module's stb implementation can never clash with these.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

namespace engine {

std::shared_ptr<Texture> LoadTextureFile(const std::string& path, const std::string& name) {
  int width = 0, height = 0, channels = 0;
  stbi_set_flip_vertically_on_load(1);  // GL samples rows bottom first
  stbi_uc* pixels = stbi_load(path.c_str(), &width, &height, &channels, 4);
  if (pixels == nullptr) {
    const char* why = stbi_failure_reason();
    throw ContentError(path + ": cannot load the texture (" + (why != nullptr ? why : "unknown error") + ")");
  }
  auto texture = std::make_shared<Texture>(width, height, name);
  std::memcpy(texture->pixels().data(), pixels, texture->pixels().size());
  stbi_image_free(pixels);
  texture->MarkChanged();
  return texture;
}

void RegisterTextureLoader(Resources& resources) {
  resources.RegisterAssetLoader<Texture>("texture", [](const std::string& name, Resources& r) {
    return LoadTextureFile(r.AssetPath("textures/" + name + ".png"), name);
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
