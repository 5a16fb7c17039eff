/*
 * Runs two endless tweens on the hat, one turning it and one shaking its scale, and keeps their
 * handles so that StopRotate can end both.
 */
#include "game/creation/tools/RotationController.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"

namespace Game::Controllers {

void RotationController::StartRotate(engine::GameObject& hat) {
  engine::Transform& t = hat.transform();
  // Incremental loops add the quarter turn again every loop: a full turn every 12 s.
  rotateTween_ = engine::tween::LocalRotate(tweens, t, t.eulerAngles() + glm::vec3(0.0f, 90.0f, 0.0f), 3.0f)
                     .SetLoops(-1, engine::tween::LoopType::Incremental);
  // The getter and setter hold `t` by reference, so the tween is linked to `t`. The shake strength
  // is 0.05 on y and zero on x and z, so only the hat's height wobbles.
  bounceTween_ = engine::tween::Linked(
                     tweens.Shake([&t] { return t.localScale(); }, [&t](glm::vec3 v) { t.SetLocalScale(v); },
                                  1.0f, glm::vec3(0.0f, 0.05f, 0.0f), 1, 90.0f, true),
                     t)
                     .SetLoops(-1, engine::tween::LoopType::Incremental);
}

void RotationController::StopRotate() {
  rotateTween_.Kill(false);
  bounceTween_.Kill(false);
}

}  // namespace Game::Controllers
