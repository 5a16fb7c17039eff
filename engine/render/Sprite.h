// A named rectangle of a texture with a pivot, as drawn by UI images. Sprites share
// their texture. A sprite asset loaded by name covers the whole texture of that name.
#pragma once

#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Asset.h"
#include "engine/render/Texture.h"

namespace engine {

struct Sprite : public Asset {
  using Asset::Asset;
  std::shared_ptr<Texture> texture;
  glm::vec2 rectMin{0.0f};   // pixels in the texture
  glm::vec2 rectSize{0.0f};  // pixels
  glm::vec2 pivot{0.5f};     // normalised within the rectangle
};

}  // namespace engine
