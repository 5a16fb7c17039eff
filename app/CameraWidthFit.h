// Keeps the framing of a camera with a field of view on screens narrower than the one it
// was authored for: below the reference width over height the vertical field of view widens so that
// the horizontal one stays as authored, and the view shows more above and below instead
// of cutting the sides. At the reference shape and wider the authored field of view is
// used. Works on the Camera of its own object; depends on engine/render only.
#pragma once

#include "engine/core/AuthoredData.h"
#include "engine/core/Component.h"

namespace engine {
class Camera;
}

namespace Core {

class CameraWidthFit : public engine::Component {
 public:
  // The camera's vertical field of view (degrees) at `widthOverHeight`, for one authored as
  // `authoredFieldOfView` at `referenceWidthOverHeight`.
  static float FieldOfViewFor(float authoredFieldOfView, float referenceWidthOverHeight,
                              float widthOverHeight);

  void Awake() override;
  // After every script has moved the camera and before it draws: the screen may have been
  // resized or turned.
  void LateUpdate() override;

  float referenceWidthOverHeight = 9.0f / 16.0f;  // width over height the camera was framed at

  static void Describe(engine::FieldList<CameraWidthFit>& f) {
    f.Add("referenceWidthOverHeight", &CameraWidthFit::referenceWidthOverHeight);
  }

 private:
  void Fit();

  engine::Camera* camera_ = nullptr;
  float authoredFieldOfView_ = 60.0f;  // degrees, vertical, as the scene set it
};

}  // namespace Core
