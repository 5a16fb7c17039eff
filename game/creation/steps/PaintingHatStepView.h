// The painting step's view: the brush follows the finger over the turning hat and paints
// through the ModelDrawer; control points within reach of the brush count as covered, and
// when none is left the hat is filled with the painting colour and the step ends.
#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/AuthoredData.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "game/creation/steps/ToolStepView.h"
#include "game/paint/ModelDrawer.h"

namespace Game::View {

class PaintingHatStepView : public ToolStepView {
 public:
  PaintingHatStepView();

  void Construct(ModelDraw::Scripts::ModelDrawer& drawer) { modelDrawer = &drawer; }

  // `controlPoints` is the hat's own list (emptied by the step); it lives on `meshGameobject`.
  void Setup(std::vector<engine::GameObject*>& controlPoints, engine::GameObject& meshGameobject,
             std::shared_ptr<engine::Material> meshMaterial, std::shared_ptr<engine::Mesh> meshToDraw,
             glm::vec4 paintColor, glm::vec4 endColor);
  // A hold at the screen point `inputPos` (pixels, z = 0).
  void SetInputPosition(glm::vec3 inputPos);
  // For editor-bound events: true shows the brush, false hides it.
  void SetBrushState(bool state) { SetToolShown(state); }

  bool isPaintingActive() const { return isPaintingActive_; }
  float startControlPointsCount() const { return startControlPointsCount_; }

  static void Describe(engine::FieldList<PaintingHatStepView>& f) {
    f.Inherit<ToolStepView>()
        .Add("brushPaintPart", &PaintingHatStepView::brushPaintPart);
  }

  static constexpr float MinDistance = 0.4f;  // world units: reach of the brush for control points

  engine::MeshRenderer* brushPaintPart = nullptr;  // its second material shows the paint
  engine::Event<> onPaintEnds;
  engine::Event<float> onUpdateProgres;

 private:
  void CheckProgress();
  // The hat point under `position`, covering the control points near it; +infinity on a miss.
  glm::vec3 GetMouseGlobalVector(glm::vec3 position);
  void ColorBrush(glm::vec4 paintColor, glm::vec4 endColor);
  std::size_t PointsLeft() const { return hatAlive_.expired() ? 0 : controlPoints_->size(); }

  ModelDraw::Scripts::ModelDrawer* modelDrawer = nullptr;
  bool isPaintingActive_ = false;
  std::vector<engine::GameObject*>* controlPoints_ = nullptr;
  std::weak_ptr<const void> hatAlive_;
  float startControlPointsCount_ = 0.0f;
};

}  // namespace Game::View
