// The steaming step's view: the steamer follows the finger over the turning hat and every
// bone within reach turns back to its rest pose; the step ends when no bone is left.
// Works on the hat's own bone list (which it empties); owns no scene objects.
#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/AuthoredData.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/creation/steps/ToolStepView.h"

namespace Game::View {

class SteamingHatStepView : public ToolStepView {
 public:
  SteamingHatStepView();

  // `bones` is the hat's own list and must outlive the step (it lives on the hat, as the animator).
  void Setup(std::vector<engine::GameObject*>& bones, engine::anim::Animator& animator);
  void MoveSteamerOnSurface(glm::vec3 inputPos);
  // For editor-bound events: true shows the steamer, false hides it.
  void SetSteamerState(bool state) { SetToolShown(state); }

  float maxBonesCount() const { return maxBonesCount_; }

  static void Describe(engine::FieldList<SteamingHatStepView>& f) {
    f.Inherit<ToolStepView>();
  }

  engine::Event<> onSteamFinished;
  engine::Event<float> onUpdateProgres;

  const float minDistance = 1.0f;  // world units: reach of the steamer

 private:
  void RotateNearestBones(glm::vec3 pos);
  bool IsHatAlive() const { return bones_ != nullptr && !hatAlive_.expired(); }

  std::vector<engine::GameObject*>* bones_ = nullptr;
  float maxBonesCount_ = 0.0f;
  engine::anim::Animator* animator_ = nullptr;
  std::weak_ptr<const void> hatAlive_;
};

}  // namespace Game::View
