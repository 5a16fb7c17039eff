// The authored level content: the trade's price range, a decoration's placement and look,
// and one level (a customer template and a hat template). Read by the creation steps and
// the trade; all values are authored, none is fixed here.
#pragma once

#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/AuthoredData.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace Game::View {
class HatView;
class CharacterView;
}  // namespace Game::View

namespace Game::Data {

struct TradeData {
  std::int32_t minPrice = 0;
  std::int32_t maxPrice = 0;
  float maxPercent = 0.0f;  // within 0 to 1

  static void Describe(engine::FieldList<TradeData>& f) {
    f.Add("minPrice", &TradeData::minPrice)
        .Add("maxPrice", &TradeData::maxPrice)
        .Add("maxPercent", &TradeData::maxPercent);
  }
};

struct DecorationData {
  engine::GameObject* parent = nullptr;
  std::shared_ptr<engine::Sprite> decorationSprite;
  engine::GameObject* decorationObject = nullptr;
  engine::MeshRenderer* decorationRenderer = nullptr;
  glm::vec4 startFrontColor{1.0f};
  glm::vec4 startBackColor{1.0f};
  float startTransparency = 0.0f;
  glm::vec4 finishFrontColor{1.0f};
  glm::vec4 finishBackColor{1.0f};
  float finishTransparency = 1.0f;
  glm::vec3 decorationAngle{0.0f};  // degrees

  static void Describe(engine::FieldList<DecorationData>& f) {
    f.Add("parent", &DecorationData::parent)
        .Add("decorationSprite", &DecorationData::decorationSprite)
        .Add("decorationObject", &DecorationData::decorationObject)
        .Add("decorationRenderer", &DecorationData::decorationRenderer)
        .Add("startFrontColor", &DecorationData::startFrontColor)
        .Add("startBackColor", &DecorationData::startBackColor)
        .Add("startTransparency", &DecorationData::startTransparency)
        .Add("finishFrontColor", &DecorationData::finishFrontColor)
        .Add("finishBackColor", &DecorationData::finishBackColor)
        .Add("finishTransparency", &DecorationData::finishTransparency)
        .Add("decorationAngle", &DecorationData::decorationAngle);
  }
};

// One customer: the templates of the hat to make and of the customer who orders it. The
// templates are loaded by resource name; their root objects carry a HatView and a
// CharacterView.
struct LevelData {
  engine::TemplateRef hatView;
  engine::TemplateRef characterView;

  static void Describe(engine::FieldList<LevelData>& f) {
    f.Add("hatView", &LevelData::hatView).Add("characterView", &LevelData::characterView);
  }
};

}  // namespace Game::Data
