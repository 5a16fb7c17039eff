// The main loop's scheduler of routines and tasks: owns every started routine, the
// continuation queue and the clock that Delay, Seconds and NextFrame use. The engine calls
// BeginFrame at its time advance and Tick in the routines phase of each frame; nothing here
// blocks, sleeps or uses threads. Escaping exceptions become error lines through `onError`.
// Depends on the standard library only (engine/core passes Log::Error in).
//
// Frames: a wait that begins during frame f is checked from the Tick of frame f + 1 on.
// BeginFrame starts a frame; without it each Tick starts one. So a routine started in Update
// (after BeginFrame) and waiting NextFrame skips that frame's Tick and resumes in the next.
//
// Everything may be changed while it is walked: routines start and stop routines (also
// themselves; a running routine stops at its next suspension), continuations post
// continuations, destructors of stopped frames do either.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string_view>

#include "engine/async/Routine.h"
#include "engine/async/Task.h"
#include "engine/async/detail/SchedulerCore.h"

namespace engine {

struct RoutineSchedulerSettings {
  // Continuations posted during a drain that still run in it; the rest run next frame.
  std::size_t maxChainedPerDrain = 10000;  // items
};

class RoutineScheduler {
 public:
  explicit RoutineScheduler(std::function<void(std::string_view)> onError,
                            RoutineSchedulerSettings settings = RoutineSchedulerSettings{});
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;
  // Destroys every routine frame and every task coroutine still suspended here.
  // NOTE: not from inside a routine or a continuation of this scheduler: a running routine's
  // frame cannot be destroyed, so it would be left behind.
  ~RoutineScheduler();

  // Marks the start of a frame (the engine's time advance). Optional; see the header comment.
  void BeginFrame();
  // The routines phase: advances the clocks by the frame's scaled and unscaled seconds,
  // resumes due routines in start order, completes due Delay/Yield tasks, drains the queue.
  void Tick(float scaledDt, float unscaledDt);

  // Runs `routine` at once up to its first suspension (also inside a Tick), then resumes it
  // from Ticks. `ownerKey` groups routines for StopAll. With `alive`, the routine is stopped
  // silently once that token expires (and not started if it already has).
  RoutineHandle Start(Routine routine, const void* ownerKey = nullptr);
  RoutineHandle Start(Routine routine, const void* ownerKey, std::weak_ptr<const void> alive);
  // Destroys the routine's frames (destructors of its locals run) and empties `handle`.
  void Stop(RoutineHandle& handle);
  void StopAll(const void* ownerKey);

  // Runs `fn` at the next drain (this frame's routines phase, or later in the same drain
  // when posted while draining).
  void Post(std::function<void()> fn);

  // Tasks that complete after that much scaled (Delay) or unscaled time has passed, counted
  // from the next frame on; zero or less completes at once.
  Task<void> Delay(float seconds);
  Task<void> DelayMs(int milliseconds);
  Task<void> DelayRealtime(float seconds);
  // Completes in the routines phase of the next frame.
  Task<void> Yield();

  // Lets `task` run on without an awaiter; its failure becomes an error line.
  template <class T>
  void Forget(Task<T> task) {
    if (task.IsValid()) core_->Forget(detail::TaskAccess::State(task));
  }

 private:
  friend struct SchedulerAccess;
  Task<void> Timed(detail::WaitKind kind, float seconds);

  std::shared_ptr<detail::SchedulerCore> core_;
};

// For completion sources: the scheduler's core, weakly.
struct SchedulerAccess {
  static std::weak_ptr<detail::SchedulerCore> Core(const RoutineScheduler& scheduler) {
    return scheduler.core_;
  }
};

}  // namespace engine
