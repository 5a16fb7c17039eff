/*
 * Builds atlases from inline JSON and checks that a container searches them in list order and
 * answers an unknown name with a fresh 100 by 100 placeholder instead of null.
 */
#include "app/base/SpriteAtlasesContainer.h"

#include <gtest/gtest.h>

#include "engine/core/AuthoredData.h"

namespace {

using Core::Sprites::SpriteAtlas;
using Core::Sprites::SpriteAtlasesContainer;

SpriteAtlas MakeAtlas(const char* json) {
  SpriteAtlas atlas;
  engine::ReadContext ctx("test", nullptr);
  engine::ReadFields(engine::Json::parse(json), atlas, ctx);
  return atlas;
}

TEST(SpriteAtlasesContainer, EarlierAtlasWinsAndUnknownNamesGetAPlaceholder) {
  SpriteAtlas first =
      MakeAtlas(R"({"sprites": [{"name": "coins_icon", "size": [10, 20], "color": "#FF0000"}]})");
  SpriteAtlas second = MakeAtlas(R"({"sprites": [{"name": "coins_icon", "size": [30, 30]},
                                                 {"name": "keys_icon", "size": [8, 8]}]})");
  SpriteAtlasesContainer container;
  // The container holds pointers, so the atlases are declared before it and outlive it. Their
  // order is their priority: coins_icon must come out 10 by 20, not 30 by 30.
  container.atlases = {&first, &second};

  auto coins = container.GetSprite("coins_icon");
  ASSERT_NE(coins, nullptr);
  EXPECT_EQ(coins->texture->width(), 10);
  EXPECT_EQ(coins->texture->height(), 20);
  // Byte 0 is the first pixel's red channel; only the earlier entry asks for a colour.
  EXPECT_EQ(coins->texture->pixels()[0], 255);  // red, from the earlier atlas
  EXPECT_EQ(container.GetSprite("keys_icon")->texture->width(), 8);

  auto missing = container.GetSprite("reward_icon");
  ASSERT_NE(missing, nullptr);
  EXPECT_EQ(missing->texture->width(), 100);
  EXPECT_EQ(missing->texture->height(), 100);
  EXPECT_EQ(missing->rectSize, glm::vec2(100, 100));
  EXPECT_EQ(missing->pivot, glm::vec2(0.5f, 0.5f));
  EXPECT_NE(container.GetSprite("reward_icon"), missing) << "each lookup makes a new placeholder";
}

}  // namespace
