// The burning step's view: plays the hat's "Burning" animation and, half a second later,
// turns the painted texture evenly from the painting colour to the burn colour with the
// animation's progress; ends when the animation has played through. No input.
#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "app/base/SoundController.h"
#include "engine/anim/Animator.h"
#include "engine/async/Routine.h"
#include "engine/core/AuthoredData.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/paint/ModelDrawer.h"

namespace Game::View {

class BurningHatStepView : public engine::Component {
 public:
  BurningHatStepView();

  void Construct(ModelDraw::Scripts::ModelDrawer& drawer, Controllers::SoundController* sounds = nullptr) {
    modelDrawer = &drawer;
    soundController = sounds;
  }

  void Setup(glm::vec4 paintColor, glm::vec4 burnColorValue, engine::anim::Animator& hatAnimator);
  void StartBurn();
  void Update() override;
  void OnDisable() override;

  bool isBurning() const { return isBurning_; }

  static void Describe(engine::FieldList<BurningHatStepView>&) {}

  engine::Event<> onBurnFinished;
  engine::Event<float> onUpdateProgress;

 private:
  engine::Routine WaitAndBurn();
  bool IsAnimatorAlive() const { return animator != nullptr && !animatorAlive_.expired(); }

  ModelDraw::Scripts::ModelDrawer* modelDrawer = nullptr;
  Controllers::SoundController* soundController = nullptr;
  Controllers::SoundLoop burnerLoop_;
  engine::anim::Animator* animator = nullptr;
  std::weak_ptr<const void> animatorAlive_;
  glm::vec4 startColor{1.0f};
  glm::vec4 burnColor{1.0f};
  bool isBurning_ = false;
};

}  // namespace Game::View
