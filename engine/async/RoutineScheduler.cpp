/*
 * Public face of the scheduler: each call is passed to one shared SchedulerCore, which holds the
 * routines, timed tasks, queue and clocks. Starting releases a routine's frame to the core and
 * returns a handle to the record. The delay calls and Yield all build a pending task through
 * Timed, which the core completes from a later Tick. Tasks keep only a weak reference to the core.
 */
#include "engine/async/RoutineScheduler.h"

#include <utility>

namespace engine {

RoutineScheduler::RoutineScheduler(std::function<void(std::string_view)> onError,
                                   RoutineSchedulerSettings settings)
    : core_(std::make_shared<detail::SchedulerCore>(std::move(onError), settings.maxChainedPerDrain)) {}

RoutineScheduler::~RoutineScheduler() {
  core_->Shutdown();
}

void RoutineScheduler::BeginFrame() {
  core_->BeginFrame();
}

void RoutineScheduler::Tick(float scaledDt, float unscaledDt) {
  core_->Tick(scaledDt, unscaledDt);
}

RoutineHandle RoutineScheduler::Start(Routine routine, const void* ownerKey) {
  if (!routine.IsValid()) return RoutineHandle();
  // Release hands the frame over, so the core destroys it even when it refuses the start.
  return RoutineHandle(core_->Start(routine.Release(), ownerKey, {}, false));
}

RoutineHandle RoutineScheduler::Start(Routine routine, const void* ownerKey,
                                      std::weak_ptr<const void> alive) {
  if (!routine.IsValid()) return RoutineHandle();
  // The true marks the routine as tracked. A default-constructed `alive` counts as expired, so
  // such a routine is never started.
  return RoutineHandle(core_->Start(routine.Release(), ownerKey, std::move(alive), true));
}

void RoutineScheduler::Stop(RoutineHandle& handle) {
  // The lock keeps the record alive while its frames are destroyed. The handle is emptied in every
  // case, but a record of another scheduler is left running.
  std::shared_ptr<detail::RoutineRecord> record = handle.record_.lock();
  handle = RoutineHandle();
  if (record && record->core == core_.get()) core_->Stop(*record);
}

void RoutineScheduler::StopAll(const void* ownerKey) {
  core_->StopAll(ownerKey);
}

void RoutineScheduler::Post(std::function<void()> fn) {
  core_->Post(std::move(fn));
}

Task<void> RoutineScheduler::Delay(float seconds) {
  return Timed(detail::WaitKind::ScaledSeconds, seconds);
}

Task<void> RoutineScheduler::DelayMs(int milliseconds) {
  // The division is done in float to keep fractions: 250 ms becomes 0.25 s, where integer division
  // would give 0.
  return Timed(detail::WaitKind::ScaledSeconds, static_cast<float>(milliseconds) / 1000.0f);
}

Task<void> RoutineScheduler::DelayRealtime(float seconds) {
  return Timed(detail::WaitKind::UnscaledSeconds, seconds);
}

Task<void> RoutineScheduler::Yield() {
  return Timed(detail::WaitKind::NextFrame, 0.0f);
}

Task<void> RoutineScheduler::Timed(detail::WaitKind kind, float seconds) {
  auto state = std::make_shared<detail::TaskState<void>>();
  state->SetScheduler(core_);
  if (kind != detail::WaitKind::NextFrame && seconds <= 0.0f) {
    state->TrySetValue();
  } else {
    detail::WaitCondition wait;
    wait.kind = kind;
    wait.seconds = seconds;
    // IsDue refuses the wait until the frame counter has passed this value, so the current frame's
    // time is not counted.
    wait.startFrame = core_->frame();
    core_->AddTimed(std::move(wait), state);
  }
  return detail::TaskAccess::Make(std::move(state));
}

}  // namespace engine
