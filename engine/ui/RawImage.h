// A UI picture of a whole texture, for textures drawn on the device (render textures) rather
// than sprites. With a source camera it shows what that camera sees: it makes a render texture
// of its own rectangle's pixel size (again when that size changes), points the camera at it,
// and switches the camera on and off with itself, so a 3D view (a model preview) sits in the UI.
#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "engine/core/AuthoredData.h"
#include "engine/core/Component.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/ui/EventHandlers.h"

namespace engine::ui {

class RawImage : public Component, public IRaycastTarget {
 public:
  std::shared_ptr<TextureBase> texture;  // drawn whole; nothing when null
  glm::vec4 color{1.0f};                 // tint, straight alpha
  bool raycastTarget = false;
  Camera* sourceCamera = nullptr;
  int depthBits = 24;  // of the render texture made for the camera

  bool IsRaycastTarget() const override { return raycastTarget; }
  // The render texture made for the source camera, or null.
  const std::shared_ptr<RenderTexture>& cameraTexture() const { return cameraTexture_; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  // Keeps the camera's texture at this rectangle's size before the frame is drawn.
  void LateUpdate() override;

  static void Describe(FieldList<RawImage>& f) {
    f.Add("color", &RawImage::color)
        .Add("raycastTarget", &RawImage::raycastTarget)
        .Add("sourceCamera", &RawImage::sourceCamera)
        .Add("depthBits", &RawImage::depthBits);
  }

 private:
  // The source camera while it lives, else null.
  Camera* LiveCamera();
  void FitCameraTexture();

  std::shared_ptr<RenderTexture> cameraTexture_;
  const Camera* trackedCamera_ = nullptr;
  std::weak_ptr<const void> cameraAlive_;
};

}  // namespace engine::ui
