/*
 * Builds one flat-coloured sprite per authored entry once the atlas is deserialized, then finds
 * them by name. GetSprite finds nothing until OnAfterDeserialize has run.
 */
#include "app/base/SpriteAtlas.h"

#include <algorithm>
#include <cmath>

namespace Core::Sprites {

std::shared_ptr<const engine::Sprite> SpriteAtlas::GetSprite(const std::string& name) const {
  for (const auto& sprite : sprites_)
    if (sprite->name() == name) return sprite;
  return nullptr;
}

void SpriteAtlas::OnAfterDeserialize() {
  // Starting empty keeps a repeated deserialization from adding every sprite twice.
  sprites_.clear();
  for (const SpriteEntry& entry : entries_) {
    // Rounded to whole pixels with a floor of 1: 2.5 becomes 3, 0 becomes 1.
    int w = std::max(1, static_cast<int>(std::lround(entry.size.x)));
    int h = std::max(1, static_cast<int>(std::lround(entry.size.y)));
    auto texture = std::make_shared<engine::Texture>(w, h, entry.name);
    auto& px = texture->pixels();
    // Four bytes per pixel, one per channel: 0.5 gives 127.5, stored as 128.
    for (std::size_t i = 0; i < px.size(); i += 4)
      for (int c = 0; c < 4; ++c)
        px[i + static_cast<std::size_t>(c)] =
            static_cast<std::uint8_t>(std::lround(std::clamp(entry.color[c], 0.0f, 1.0f) * 255.0f));
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->SetName(entry.name);
    sprite->texture = texture;
    sprite->rectSize = {static_cast<float>(w), static_cast<float>(h)};
    sprites_.push_back(sprite);
  }
}

}  // namespace Core::Sprites
