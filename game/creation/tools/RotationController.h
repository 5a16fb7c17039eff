// Turns the hat a quarter turn every 3 s and shakes its scale gently while a rotating step
// runs. A plain object, one per step controller; holds handles to its two tweens only.
#pragma once

#include "engine/core/Fwd.h"
#include "engine/di/Deps.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenManager.h"

namespace Game::Controllers {

class RotationController {
 public:
  using Deps = engine::di::Deps<engine::tween::TweenManager>;
  explicit RotationController(engine::tween::TweenManager& tweenManager) : tweens(tweenManager) {}

  // Starts both looping tweens on `hat`; a second call forgets the earlier tweens unstopped.
  void StartRotate(engine::GameObject& hat);
  // Kills both tweens without completing them: the hat keeps its current angle and scale.
  void StopRotate();

  engine::tween::TweenHandle rotateTween() const { return rotateTween_; }
  engine::tween::TweenHandle bounceTween() const { return bounceTween_; }

 private:
  engine::tween::TweenManager& tweens;
  engine::tween::TweenHandle rotateTween_;
  engine::tween::TweenHandle bounceTween_;
};

}  // namespace Game::Controllers
