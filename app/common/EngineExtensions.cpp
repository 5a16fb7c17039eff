/*
 * Helpers for playing an animation to its end, placing scroll content and handling transforms.
 * PlayAwaitable starts a state, looks up its clip and waits for the time PlayDurationMs works out;
 * the others act at once and keep no state.
 */
#include "app/common/EngineExtensions.h"

#include <cmath>
#include <stdexcept>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/async/RoutineScheduler.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace VarnelCommon::Common::Extensions {

int EngineExtensions::PlayDurationMs(float clipLength, float speed) {
  // A clip at speed s plays in length / s; at speed 0 it never plays, so nothing is waited for.
  if (speed == 0.0f) return 0;
  // The sign of the speed is ignored, so reverse playback waits just as long: 1.5 s at speed -2
  // gives 750 ms.
  return static_cast<int>(clipLength / std::fabs(speed) * 1000.0f);
}

// The name is taken by value so the coroutine owns it across the wait; the animator is only
// referenced and must stay alive until the coroutine has read it.
engine::Task<void> EngineExtensions::PlayAwaitable(engine::anim::Animator& animator, std::string clipName) {
  animator.Play(clipName);
  const engine::anim::AnimationClip* clip = nullptr;
  // Without a controller the clip stays null and ends in the same error as an unknown name.
  if (animator.controller() != nullptr)
    for (const engine::anim::AnimationClip* candidate : animator.controller()->animationClips())
      if (candidate != nullptr && candidate->name == clipName) {
        clip = candidate;
        break;
      }
  if (clip == nullptr)
    throw std::runtime_error("Not found clip : " + clipName +
                             " in animator : " + animator.gameObject().name());
  // Length and speed are read once here, so a later speed change does not alter the wait.
  co_await animator.engine().routines().DelayMs(PlayDurationMs(clip->length, animator.speed()));
}

glm::vec2 EngineExtensions::FitIntoView(engine::ui::ScrollRect& scrollRect, engine::Transform& child) {
  // Must come before the positions are read, or they could date from an outdated layout.
  engine::ui::Canvas::ForceUpdateCanvases(scrollRect.engine());
  engine::Transform& viewport = scrollRect.viewport() != nullptr
                                    ? static_cast<engine::Transform&>(*scrollRect.viewport())
                                    : scrollRect.transform();
  // With the viewport at (0, -10) and the child at (0, -200), the result is (0, 210).
  return -(glm::vec2(viewport.localPosition()) + glm::vec2(child.localPosition()));
}

void EngineExtensions::SetActive(engine::Transform& transform, bool active) {
  transform.gameObject().SetActive(active);
}

void EngineExtensions::SetParentWithResetPosition(engine::Transform& transform, engine::Transform* parent) {
  // Reparenting comes first so that the reset pose is relative to the new parent.
  transform.SetParent(parent);
  transform.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  transform.SetLocalPosition(glm::vec3(0.0f));
  transform.SetLocalScale(glm::vec3(1.0f));
}

}  // namespace VarnelCommon::Common::Extensions
