/*
 * The search stops at the first atlas that has the name, and null list entries are skipped.
 */
#include "app/base/SpriteAtlasesContainer.h"

namespace Core::Sprites {

std::shared_ptr<const engine::Sprite> SpriteAtlasesContainer::GetSprite(const std::string& name) const {
  for (const SpriteAtlas* atlas : atlases)
    if (atlas != nullptr)
      if (auto sprite = atlas->GetSprite(name)) return sprite;
  // Made afresh on each miss and not kept, so two misses for one name return different pointers.
  auto placeholder = std::make_shared<engine::Sprite>();
  placeholder->SetName(name);
  placeholder->texture = std::make_shared<engine::Texture>(100, 100, name);
  placeholder->rectMin = {0.0f, 0.0f};
  placeholder->rectSize = {100.0f, 100.0f};
  placeholder->pivot = {0.5f, 0.5f};
  return placeholder;
}

}  // namespace Core::Sprites
