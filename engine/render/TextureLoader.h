// PNG in and out for textures: the asset loader of engine::Texture by name
// ("textures/<name>.png" under the asset root, rows flipped to bottom first) and a PNG
// writer for screenshots. Uses stb only; must not depend on a render device.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Fwd.h"
#include "engine/render/Texture.h"

namespace engine {

// Registers the loader of Texture assets; a missing or unreadable file is a ContentError
// naming it.
void RegisterTextureLoader(Resources& resources);
// Decodes the PNG (or any stb-readable image) at `path` into RGBA8, bottom row first.
std::shared_ptr<Texture> LoadTextureFile(const std::string& path, const std::string& name);
// Writes RGBA8 pixels given bottom row first as a PNG (top row first in the file); false
// with `*error` set when the file cannot be written.
bool WritePng(const std::string& path, const std::vector<std::uint8_t>& rgba, glm::ivec2 size,
              std::string* error = nullptr);

}  // namespace engine
