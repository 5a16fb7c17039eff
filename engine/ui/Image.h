// A UI picture: a sprite tinted by a colour, optionally filled partially (progress bars).
// Drawn by the UI renderer in colour x tint; game code changes colour, alpha, sprite and fill
// amount, controls (buttons, toggles) change the tint, so the two never overwrite each other.
#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "engine/core/AuthoredData.h"
#include "engine/core/Component.h"
#include "engine/render/Sprite.h"
#include "engine/ui/EventHandlers.h"

namespace engine::ui {

enum class ImageType { Simple = 0, Filled = 3 };
enum class FillMethod { Horizontal = 0, Vertical = 1, Radial360 = 4 };

class Image : public Component, public IRaycastTarget {
 public:
  std::shared_ptr<const Sprite> sprite() const { return sprite_; }
  void SetSprite(std::shared_ptr<const Sprite> sprite) { sprite_ = std::move(sprite); }
  glm::vec4 color() const { return color_; }
  void SetColor(glm::vec4 color) { color_ = color; }
  float alpha() const { return color_.a; }
  void SetAlpha(float a) { color_.a = a; }
  // 0..1; only drawn partially when the type is Filled.
  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount) { fillAmount_ = amount < 0.0f ? 0.0f : (amount > 1.0f ? 1.0f : amount); }
  ImageType type() const { return type_; }
  FillMethod fillMethod() const { return fillMethod_; }
  // Whether clicks and drags stop at this image.
  bool raycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool isTarget) { raycastTarget_ = isTarget; }
  bool IsRaycastTarget() const override { return raycastTarget_; }
  // State colour of the control using this image (white when none); not authored.
  glm::vec4 tint() const { return tint_; }
  void SetTint(glm::vec4 tint) { tint_ = tint; }
  // What the renderer draws with.
  glm::vec4 drawColor() const { return color_ * tint_; }

  bool IsPassive() const override { return true; }

  static void Describe(FieldList<Image>& f) {
    f.Add("color", &Image::color_)
        .Add("fillAmount", &Image::fillAmount_)
        .Add("imageType", &Image::type_)
        .Add("fillMethod", &Image::fillMethod_)
        .Add("raycastTarget", &Image::raycastTarget_)
        .Add("spriteName", &Image::spriteName_)
        .Add("sprite", &Image::sprite_);
  }
  // The sprite's name as authored; the UI side resolves it through the sprite atlases.
  const std::string& spriteName() const { return spriteName_; }

 private:
  std::shared_ptr<const Sprite> sprite_;
  std::string spriteName_;
  glm::vec4 color_{1.0f};
  glm::vec4 tint_{1.0f};
  float fillAmount_ = 1.0f;
  ImageType type_ = ImageType::Simple;
  FillMethod fillMethod_ = FillMethod::Horizontal;
  bool raycastTarget_ = true;
};

}  // namespace engine::ui
