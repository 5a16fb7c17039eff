// The preparing step's view: fires the hat animator's "Falling" trigger and watches the
// animator's current state until it has played through (normalised time 1).
#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Game::View {

class PreparingHatStepView : public engine::Component {
 public:
  PreparingHatStepView();

  void StartStep(engine::anim::Animator& hatAnimator);
  void Update() override;

  engine::Event<float> onProgressUpdate;  // never raised by this view
  engine::Event<> onStepFinished;

  static void Describe(engine::FieldList<PreparingHatStepView>&) {}

 private:
  bool isPreparing = false;
  engine::anim::Animator* animator = nullptr;
  std::weak_ptr<const void> animatorAlive_;
};

}  // namespace Game::View
