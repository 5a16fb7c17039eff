/*
 * Keeps a source camera rendering into a texture of this rectangle's size and shows that texture.
 * Enabling, disabling, destroying and the per-frame resize all go through LiveCamera, so a
 * destroyed camera is not dereferenced.
 */
#include "engine/ui/RawImage.h"

#include <algorithm>
#include <cmath>

#include "engine/core/RectTransform.h"

namespace engine::ui {

Camera* RawImage::LiveCamera() {
  // The token is taken once per assigned pointer, so a new camera must still be alive at the first
  // call after it is set.
  if (sourceCamera != trackedCamera_) {
    trackedCamera_ = sourceCamera;
    cameraAlive_ = sourceCamera != nullptr ? sourceCamera->LifetimeToken() : std::weak_ptr<const void>();
  }
  return sourceCamera != nullptr && !cameraAlive_.expired() ? sourceCamera : nullptr;
}

void RawImage::FitCameraTexture() {
  Camera* camera = LiveCamera();
  if (camera == nullptr) return;
  auto* rect = dynamic_cast<RectTransform*>(&transform());
  if (rect == nullptr) return;
  glm::vec2 size = rect->worldRect().size;
  // Rounded and bounded: 0.3 becomes 1 and 5000 becomes 4096.
  int width = std::clamp(static_cast<int>(std::lround(size.x)), 1, 4096);
  int height = std::clamp(static_cast<int>(std::lround(size.y)), 1, 4096);
  if (!cameraTexture_ || cameraTexture_->width() != width || cameraTexture_->height() != height)
    cameraTexture_ = std::make_shared<RenderTexture>(width, height, depthBits, name() + " view");
  camera->targetTexture = cameraTexture_;
  texture = cameraTexture_;
}

void RawImage::OnEnable() {
  Camera* camera = LiveCamera();
  if (camera == nullptr) return;
  FitCameraTexture();
  camera->SetEnabled(true);
}

void RawImage::OnDisable() {
  if (Camera* camera = LiveCamera()) camera->SetEnabled(false);
}

void RawImage::OnDestroy() {
  Camera* camera = LiveCamera();
  // A target that someone else has since given the camera is left alone.
  if (camera != nullptr && camera->targetTexture == cameraTexture_) camera->targetTexture.reset();
}

void RawImage::LateUpdate() {
  FitCameraTexture();
}

}  // namespace engine::ui
