// PNG in and out for textures: the asset loader of engine::Texture by name
// ("textures/<name>.png" under the asset root, rows flipped to bottom first, decoded on
// first use or read from the decoded-texture cache) and a PNG writer for screenshots. Uses
// stb only; must not depend on a render device.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Fwd.h"
#include "engine/render/Texture.h"

namespace engine {

// Registers the loader of Texture assets ("textures/<name>.png"): the PNG's header is read
// at load, its pixels on their first use (LoadTextureOnUse); a missing or unreadable file is
// a ContentError naming it.
void RegisterTextureLoader(Resources& resources);
// Decodes the PNG (or any stb-readable image) at `path` into RGBA8, bottom row first, now.
std::shared_ptr<Texture> LoadTextureFile(const std::string& path, const std::string& name);
// A texture of the PNG at `path` whose size comes from the file's header and whose pixels
// come on first use, from the decoded-texture cache beside the PNG when it checks out, else
// from decoding the PNG. Throws ContentError naming the file when its header is unreadable
// or a side is above MAX_TEXTURE_SIDE; a body that fails to decode later is an error line
// and a clear picture.
std::shared_ptr<Texture> LoadTextureOnUse(const std::string& path, const std::string& name);
// Decodes the PNG at `path` and writes its cache beside it; false with `*error`.
bool CacheTextureFile(const std::string& path, std::string* error = nullptr);
// Writes RGBA8 pixels given bottom row first as a PNG (top row first in the file); false
// with `*error` set when the file cannot be written.
bool WritePng(const std::string& path, const std::vector<std::uint8_t>& rgba, glm::ivec2 size,
              std::string* error = nullptr);

}  // namespace engine
