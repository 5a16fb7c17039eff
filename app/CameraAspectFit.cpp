/*
 * Widens a perspective camera's vertical field of view when the screen is narrower than the
 * reference aspect. Awake remembers the authored angle and each later fit starts from it.
 */
#include "app/CameraAspectFit.h"

#include <cmath>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"

namespace Core {

float CameraAspectFit::FieldOfViewFor(float authoredFieldOfView, float referenceAspect, float aspect) {
  if (!(aspect > 0.0f) || !(referenceAspect > 0.0f) || aspect >= referenceAspect) return authoredFieldOfView;
  // Horizontal extent is tan(half angle) times aspect, so 60 degrees authored at aspect 2 becomes
  // about 98.2 at aspect 1.
  float halfTan = std::tan(glm::radians(authoredFieldOfView) * 0.5f) * referenceAspect / aspect;
  return glm::degrees(2.0f * std::atan(halfTan));
}

void CameraAspectFit::Awake() {
  camera_ = GetComponent<engine::Camera>();
  if (camera_ == nullptr) {
    engine::Log::Error("CameraAspectFit on " + gameObject().name() + ": no Camera on the object");
    return;
  }
  authoredFieldOfView_ = camera_->fieldOfView;
  Fit();
}

void CameraAspectFit::LateUpdate() {
  Fit();
}

void CameraAspectFit::Fit() {
  if (camera_ == nullptr || camera_->orthographic) return;
  camera_->fieldOfView = FieldOfViewFor(authoredFieldOfView_, referenceAspect, camera_->aspect());
}

}  // namespace Core
