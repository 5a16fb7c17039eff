// A named rectangle of a texture with a pivot, as drawn by UI images. Sprites share
// their texture. Depends on nothing but Texture.
#pragma once

#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/render/Texture.h"

namespace engine {

struct Sprite {
  std::string name;
  std::shared_ptr<Texture> texture;
  glm::vec2 rectMin{0.0f};   // pixels in the texture
  glm::vec2 rectSize{0.0f};  // pixels
  glm::vec2 pivot{0.5f};     // normalised within the rectangle
};

}  // namespace engine
