/*
 * Runs the registered animators of an engine from its animator event and keeps a process-wide list
 * for finding an engine's system. The constructor joins the list and subscribes to two engine
 * events; Detach undoes this at shutdown or in the destructor, whichever comes first. During
 * Advance, removals leave null slots that are swept after the loop, so indices stay valid while
 * animator code runs.
 */
#include "engine/anim/AnimatorSystem.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine::anim {
namespace {

// Systems attached to a live engine; a handful at most.
std::vector<AnimatorSystem*>& Attached() {
  static std::vector<AnimatorSystem*> systems;
  return systems;
}

}  // namespace

AnimatorSystem::AnimatorSystem(Engine& engine) : engine_(&engine) {
  // Checked before anything is registered, so a throw leaves no entry or handler behind.
  if (Of(engine) != nullptr) throw std::logic_error("this engine already has an AnimatorSystem");
  Attached().push_back(this);
  phaseHandler_ = engine.onAnimators.Add([this] { Advance(engine_->time().deltaTime()); });
  shutdownHandler_ = engine.onShutdown.Add([this] { Detach(); });
}

AnimatorSystem::~AnimatorSystem() {
  Detach();
  // Animators may outlive the system, so their pointers back to it are cleared.
  for (Animator* a : animators_)
    if (a != nullptr) a->system_ = nullptr;
}

void AnimatorSystem::Detach() {
  // After shutdown the engine may be gone; this keeps the destructor's call from touching it.
  if (!isAttached_) return;
  isAttached_ = false;
  std::erase(Attached(), this);
  engine_->onAnimators.Remove(phaseHandler_);
  engine_->onShutdown.Remove(shutdownHandler_);
}

AnimatorSystem* AnimatorSystem::Of(const Engine& engine) {
  for (AnimatorSystem* s : Attached())
    if (s->engine_ == &engine) return s;
  return nullptr;
}

void AnimatorSystem::Add(Animator& animator) {
  animators_.push_back(&animator);
}

void AnimatorSystem::Remove(Animator& animator) {
  auto it = std::find(animators_.begin(), animators_.end(), &animator);
  if (it == animators_.end()) return;
  if (isWalking_)
    *it = nullptr;
  else
    animators_.erase(it);
}

std::size_t AnimatorSystem::animatorCount() const {
  return static_cast<std::size_t>(
      std::count_if(animators_.begin(), animators_.end(), [](const Animator* a) { return a != nullptr; }));
}

void AnimatorSystem::Advance(float deltaTime) {
  if (isWalking_) return;  // an animation event must not advance the frame again
  isWalking_ = true;
  // Fixed up front so animators added during the walk wait; indexing survives the vector
  // reallocating.
  std::size_t count = animators_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Animator* animator = animators_[i];
    if (animator == nullptr) continue;
    try {
      animator->Advance(deltaTime);
    } catch (const std::exception& e) {
      Log::Error("Animator on '" + animator->name() + "': " + e.what());
    }
  }
  isWalking_ = false;
  std::erase(animators_, nullptr);
}

}  // namespace engine::anim
