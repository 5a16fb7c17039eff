// The forming step's view: the hat's bending animation plays while the forming tool rests
// on the hat and pauses when the finger lifts or misses; the step ends once the animation
// has played through. Drives the hat's animator; owns nothing.
#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/AuthoredData.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/creation/steps/ToolStepView.h"

namespace Game::View {

class FormingHatStepView : public ToolStepView {
 public:
  FormingHatStepView();

  // Takes over the hat's animator (enabled again, trigger "Bending", paused).
  void Setup(engine::anim::Animator& hatAnimator);
  void MoveSteamerOnSurface(glm::vec3 inputPos);
  // Pauses the animation (speed 0) and the tool's particles.
  void StopAnim();
  // For editor-bound events: true shows the tool, false hides it.
  void SetSteamerState(bool state) { SetToolShown(state); }

  static void Describe(engine::FieldList<FormingHatStepView>& f) {
    f.Inherit<ToolStepView>().Add("animator", &FormingHatStepView::animator);
  }

  engine::anim::Animator* animator = nullptr;  // replaced by the hat's animator in Setup
  engine::Event<> onStepFinished;
  engine::Event<float> onUpdateProgres;

 private:
  bool IsAnimatorAlive() const { return animator != nullptr && !animatorAlive_.expired(); }

  std::weak_ptr<const void> animatorAlive_;
};

}  // namespace Game::View
