// The cutting step's view: while the tool rests on the turning hat the hat material's
// normal map fades out; every hold over the hat adds one fixed time step of work and the
// step ends at 10 s of work. Holds a reference to the hat's own material only.
#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "engine/core/AuthoredData.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/render/Material.h"
#include "game/creation/steps/ToolStepView.h"

namespace Game::View {

class CuttingHatStepView : public ToolStepView {
 public:
  CuttingHatStepView();

  void Setup(std::shared_ptr<engine::Material> hatMaterial);
  void MoveSteamerOnSurface(glm::vec3 inputPos);
  // For editor-bound events: true shows the tool, false hides it.
  void SetSteamerState(bool state) { SetToolShown(state); }

  // Work done so far, seconds; carries over an unfinished step into the next one.
  float currentTime() const { return currentTime_; }

  static void Describe(engine::FieldList<CuttingHatStepView>& f) {
    f.Inherit<ToolStepView>();
  }

  engine::Event<> onCuttingFinished;
  engine::Event<float> onUpdateProgres;

  const float maxTime = 10.0f;  // seconds of work needed

 private:
  void ChangeNormalMapStrength();

  float currentTime_ = 0.0f;
  std::shared_ptr<engine::Material> hatMaterial_;
};

}  // namespace Game::View
