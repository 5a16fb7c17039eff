/*
 * Recomputes a perspective camera's field of view every frame from the angle stored in Awake, so
 * repeated fits never add up.
 */
#include "app/CameraWidthFit.h"

#include <cmath>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"

namespace Core {

float CameraWidthFit::FieldOfViewFor(float authoredFieldOfView, float referenceWidthOverHeight,
                                     float widthOverHeight) {
  // Written as negated comparisons so that NaN, like zero or a negative shape, yields the authored
  // angle.
  if (!(widthOverHeight > 0.0f) || !(referenceWidthOverHeight > 0.0f) ||
      widthOverHeight >= referenceWidthOverHeight)
    return authoredFieldOfView;
  // With 60 degrees at 0.5625 and a screen of 0.45, the half tangent grows from 0.577 to 0.722,
  // giving about 71.6 degrees.
  float halfTan =
      std::tan(glm::radians(authoredFieldOfView) * 0.5f) * referenceWidthOverHeight / widthOverHeight;
  return glm::degrees(2.0f * std::atan(halfTan));
}

void CameraWidthFit::Awake() {
  camera_ = GetComponent<engine::Camera>();
  if (camera_ == nullptr) {
    engine::Log::Error("CameraWidthFit on " + gameObject().name() + ": no Camera on the object");
    return;
  }
  authoredFieldOfView_ = camera_->fieldOfView;
  Fit();
}

void CameraWidthFit::LateUpdate() {
  Fit();
}

void CameraWidthFit::Fit() {
  if (camera_ == nullptr || camera_->orthographic) return;
  camera_->fieldOfView = FieldOfViewFor(authoredFieldOfView_, referenceWidthOverHeight, camera_->aspect());
}

}  // namespace Core
