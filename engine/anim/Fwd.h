// Forward declarations of the animation module.
#pragma once

namespace engine::anim {
class AnimationClip;
class AnimationCurve;
class Animator;
class AnimatorController;
class AnimatorSystem;
class IAnimatedProperties;
class IAnimationEventReceiver;
class MethodTable;
}  // namespace engine::anim
