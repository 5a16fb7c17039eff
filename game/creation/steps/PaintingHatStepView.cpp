/*
 * Measures painting by a list of control points on the hat, which shrinks as the brush passes near
 * them. Each hold first reports progress from the points still left, then casts the touch onto the
 * hat, removes the points in reach and sends the contact to the drawer. Setup has to run before
 * holds count, and the end of the step switches them off again.
 */
#include "game/creation/steps/PaintingHatStepView.h"

#include <algorithm>
#include <limits>

#include "engine/core/Log.h"
#include "game/creation/steps/StepEvents.h"

namespace Game::View {

PaintingHatStepView::PaintingHatStepView() {
  onPaintEnds.Add([] {});
  onUpdateProgres.Add([](float) {});
}

void PaintingHatStepView::Setup(std::vector<engine::GameObject*>& controlPoints,
                                engine::GameObject& meshGameobject,
                                std::shared_ptr<engine::Material> meshMaterial,
                                std::shared_ptr<engine::Mesh> meshToDraw, glm::vec4 paintColor,
                                glm::vec4 endColor) {
  // The list belongs to the hat and only a pointer is kept, so it may be followed only while
  // hatAlive_ has not expired.
  controlPoints_ = &controlPoints;
  hatAlive_ = meshGameobject.LifetimeToken();
  // Taken once, as the fixed total that progress is measured against while the list shrinks.
  startControlPointsCount_ = static_cast<float>(controlPoints.size());
  if (meshMaterial != nullptr) meshMaterial->EnableKeyword("USE_TEXTURE");
  ColorBrush(paintColor, endColor);
  if (modelDrawer == nullptr) {
    engine::Log::Error("PaintingHatStepView: no ModelDrawer was injected; the hat cannot be painted");
  } else {
    modelDrawer->PaintSetup(meshGameobject.transform(), std::move(meshToDraw), meshMaterial);
    modelDrawer->SetBrushColor(paintColor);
    modelDrawer->StartDrawing();
  }
  isPaintingActive_ = true;
  if (instrumentView != nullptr) instrumentView->Enable();
}

void PaintingHatStepView::ColorBrush(glm::vec4 paintColor, glm::vec4 endColor) {
  if (brushPaintPart == nullptr || brushPaintPart->sharedMaterials.size() < 2 ||
      brushPaintPart->sharedMaterials[1] == nullptr)
    return;
  // The brush gets its own copy of that material, as it does of its first one.
  std::shared_ptr<engine::Material>& paintPart = brushPaintPart->sharedMaterials[1];
  // Copied only while something else holds the material; one held here alone is recoloured in
  // place.
  if (paintPart.use_count() > 1) paintPart = std::make_shared<engine::Material>(*paintPart);
  paintPart->SetColor("_Color", paintColor);
  paintPart->SetColor("_ColorBack", endColor);
}

void PaintingHatStepView::SetInputPosition(glm::vec3 inputPos) {
  if (!isPaintingActive_) {
    if (modelDrawer != nullptr) modelDrawer->ResetBrush();
    return;
  }
  // Runs before this hold removes its points, so covering the last point ends the step on the next
  // hold, not on this one.
  CheckProgress();
  glm::vec3 point = GetMouseGlobalVector(inputPos);
  if (modelDrawer != nullptr) modelDrawer->UpdateParameters(point);
}

void PaintingHatStepView::CheckProgress() {
  // A hat without control points counts as fully covered rather than reporting 1 - 0 / 0.
  float left = static_cast<float>(PointsLeft());
  // With 10 points at the start and 7 left this reports 1 - 7 / 10 = 0.3. A destroyed hat has no
  // points left, so it reports 1 and the step ends.
  detail::Raise(onUpdateProgres,
                startControlPointsCount_ > 0.0f ? 1.0f - left / startControlPointsCount_ : 1.0f);
  if (PointsLeft() > 0) return;
  detail::Raise(onPaintEnds);
  if (instrumentView != nullptr) instrumentView->Disable();
  if (modelDrawer != nullptr) {
    // The points only sample the hat, so bare patches can remain when the last one goes; the fill
    // covers them.
    modelDrawer->ClearWithBrushColor();
    modelDrawer->StopDrawing();
  }
  isPaintingActive_ = false;
}

glm::vec3 PaintingHatStepView::GetMouseGlobalVector(glm::vec3 position) {
  constexpr float INF = std::numeric_limits<float>::infinity();
  if (instrumentView == nullptr) return glm::vec3(INF);
  glm::vec3 hit = instrumentView->MoveSteamerOnSurface(position);
  if (hit == glm::vec3(0.0f)) return glm::vec3(INF);
  StartInstrumentInteracting();  // the brush is on the hat: its stroke sounds
  if (!hatAlive_.expired()) {
    // A point 0.3 from the contact is covered, one exactly 0.4 away is not. Null entries go too,
    // or they would keep the list from ever emptying.
    std::erase_if(*controlPoints_, [&](engine::GameObject* point) {
      return point == nullptr || glm::distance(point->transform().position(), hit) < MinDistance;
    });
  }
  return hit;
}

}  // namespace Game::View
