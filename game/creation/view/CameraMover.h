// The game camera's moves: the creation view when a creation starts, the start view when
// it ends. EnableHud/DisableHud are called by the camera's animation clips.
#pragma once

#include <memory>

#include "app/base/SignalsController.h"
#include "engine/anim/AnimationEvents.h"
#include "engine/anim/Animator.h"
#include "engine/core/AuthoredData.h"
#include "engine/core/Component.h"

namespace Game::View {

class CameraMover : public engine::Component, public engine::anim::IAnimationEventReceiver {
 public:
  // The camera clips call EnableHud and DisableHud by name.
  const engine::anim::MethodTable& AnimationMethods() const override {
    static const auto table = engine::anim::MethodTable::Of<CameraMover>(
        {{"EnableHud", &CameraMover::EnableHud}, {"DisableHud", &CameraMover::DisableHud}});
    return table;
  }
  void Construct(Controllers::SignalsController& signals) { signalsController = &signals; }

  void Start() override;
  void OnDestroy() override;
  void MoveToCreation();
  void MoveToStart();
  void EnableHud();
  void DisableHud();

  engine::anim::Animator* cameraAnimator = nullptr;
  static void Describe(engine::FieldList<CameraMover>& f) {
    f.Add("cameraAnimator", &CameraMover::cameraAnimator);
  }

 private:
  Controllers::SignalsController* signalsController = nullptr;
  bool isSubscribed_ = false;
  std::weak_ptr<const void> hubAlive_;
};

}  // namespace Game::View
