// The component on a hat template: every authored part the creation steps and the trade
// need, each read through a property of the same name with a capital first letter.
#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/AuthoredData.h"
#include "engine/core/Component.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "game/creation/data/LevelData.h"

namespace engine {
// A forward declaration is enough because this header only passes the collider around as a
// pointer; code that uses its members must include the full header.
class MeshCollider;
}

namespace Game::View {

// The pointer members start as null and the getters return them unchecked, so callers must handle
// parts that a template leaves unset.
class HatView : public engine::Component {
 public:
  engine::GameObject* HatObject() const { return hatObject; }
  // Returns a reference to the view's own list, so it must not be kept longer than the view.
  const std::vector<engine::GameObject*>& Bones() const { return bones; }
  const std::vector<engine::GameObject*>& ControlPoints() const { return controlPoints; }
  glm::vec3 FormingAngle() const { return formingAngle; }
  const std::vector<Data::DecorationData>& DecorationsDatas() const { return decorationsDatas; }
  // Inside the class the plain name MeshCollider means this method, so the type has to be written
  // with its engine:: prefix.
  engine::MeshCollider* MeshCollider() const { return meshCollider; }
  engine::SkinnedMeshRenderer* MeshRenderer() const { return meshRenderer; }
  engine::anim::Animator* Animator() const { return animator; }
  // Returned by value, so the caller shares ownership and the sprite can outlive this view.
  std::shared_ptr<engine::Sprite> ScrollSprite() const { return scrollSprite; }
  glm::vec4 PaintingColor() const { return paintingColor; }
  glm::vec4 BurnColor() const { return burnColor; }
  const engine::TemplateRef& ConfettiParticles() const { return confettiParticles; }
  engine::Transform* ConfettiPos() const { return confettiPos; }
  const Data::TradeData& TradeData() const { return tradeData; }

  bool IsPassive() const override { return true; }
  static void Describe(engine::FieldList<HatView>& f);

  engine::GameObject* hatObject = nullptr;
  std::vector<engine::GameObject*> bones;
  std::vector<engine::GameObject*> controlPoints;
  glm::vec3 formingAngle{0.0f};  // degrees
  std::vector<Data::DecorationData> decorationsDatas;
  engine::MeshCollider* meshCollider = nullptr;
  engine::SkinnedMeshRenderer* meshRenderer = nullptr;
  engine::anim::Animator* animator = nullptr;
  std::shared_ptr<engine::Sprite> scrollSprite;
  // One value fills all four channels, so an unset colour is opaque white.
  glm::vec4 paintingColor{1.0f};
  glm::vec4 burnColor{1.0f};
  engine::TemplateRef confettiParticles;
  engine::Transform* confettiPos = nullptr;
  Data::TradeData tradeData;
};

}  // namespace Game::View
