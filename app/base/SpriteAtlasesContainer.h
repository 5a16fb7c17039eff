// The sprite atlases of the game, authored as one settings object; looks a sprite up by
// name across the atlases in order and never answers null.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/base/SpriteAtlas.h"
#include "engine/core/AuthoredData.h"

namespace Core::Sprites {

class SpriteAtlasesContainer : public engine::SettingsObject {
 public:
  std::vector<SpriteAtlas*> atlases;

  // The first atlas's sprite of that name; otherwise a new blank 100x100 placeholder.
  std::shared_ptr<const engine::Sprite> GetSprite(const std::string& name) const;

  static void Describe(engine::FieldList<SpriteAtlasesContainer>& f) {
    f.Add("atlases", &SpriteAtlasesContainer::atlases);
  }
};

}  // namespace Core::Sprites
