/*
 * Gives components access to their object's services and passes changes of the enabled switch and
 * routine requests on to the engine. The component keeps only flags; hooks run through
 * EngineLifecycle and routines live in the engine's scheduler, filed under this component as
 * owner.
 */
#include "engine/core/Component.h"

#include "engine/async/RoutineScheduler.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/detail/EngineLifecycle.h"

namespace engine {

Transform& Component::transform() const {
  return gameObject_->transform();
}
Engine& Component::engine() const {
  return gameObject_->engine();
}
const std::string& Component::name() const {
  return gameObject_->name();
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroyed_ && gameObject_->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (!awoken_) return;  // the object has not become live yet
  // Enabling under an inactive object only stores the flag, so OnEnable does not run here.
  // Disabling needs no such test, since Engine::DisableComponent skips OnDisable when OnEnable has
  // not run.
  if (enabled && gameObject_->activeInHierarchy())
    detail::EngineLifecycle::EnableComponent(engine(), *this);
  else if (!enabled)
    detail::EngineLifecycle::DisableComponent(engine(), *this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
  if (!isActiveAndEnabled()) {
    Log::Error("Routine couldn't be started because '" + name() + "' is inactive");
    // The caller gets a default handle, and the routine is dropped without running a step.
    return RoutineHandle{};
  }
  return engine().routines().Start(std::move(routine), this, LifetimeToken());
}

void Component::StopRoutine(RoutineHandle& handle) {
  engine().routines().Stop(handle);
}

void Component::StopAllRoutines() {
  engine().routines().StopAll(this);
}

}  // namespace engine
