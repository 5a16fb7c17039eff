// Advances every enabled Animator of one engine, once per frame in the engine's animator
// phase (after tweens, before LateUpdate), by the frame's scaled delta time. Depends on core.
//
// Wiring: the program makes one system per Engine right after the Engine, before the first
// scene loads, and keeps it as long as the Engine (or longer):
//   engine::anim::RegisterAnimTypes(engine.types());
//   auto animators = std::make_unique<engine::anim::AnimatorSystem>(engine);
// Animators find their engine's system when they are enabled; one enabled without a
// system logs an error line and stays still. At the engine's shutdown the system leaves
// the frame, so it may be destroyed before or after its engine.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/anim/Fwd.h"
#include "engine/core/Event.h"
#include "engine/core/Fwd.h"

namespace engine::anim {

class AnimatorSystem {
 public:
  // Hooks into `engine`'s animator phase; throws std::logic_error if it already has one.
  explicit AnimatorSystem(Engine& engine);
  ~AnimatorSystem();
  AnimatorSystem(const AnimatorSystem&) = delete;
  AnimatorSystem& operator=(const AnimatorSystem&) = delete;

  // The system of `engine`, or null.
  static AnimatorSystem* Of(const Engine& engine);

  // The phase's work: every animator enabled before this call, in the order they were
  // enabled. Animators enabled meanwhile start next frame; one that throws is an error line.
  void Advance(float deltaTime);
  // Enabled animators.
  std::size_t animatorCount() const;

 private:
  friend class Animator;
  void Add(Animator& animator);
  void Remove(Animator& animator);
  void Detach();

  Engine* engine_;
  bool isAttached_ = true;
  HandlerId phaseHandler_ = 0;
  HandlerId shutdownHandler_ = 0;
  std::vector<Animator*> animators_;  // null where one was removed during a walk
  bool isWalking_ = false;
};

}  // namespace engine::anim
