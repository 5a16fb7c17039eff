// Not API: the state behind a RoutineScheduler — routine records in start order, timed tasks,
// parked task coroutines, forgotten tasks, the continuation queue and the frame counter. Tasks
// and awaiters reach it through a weak reference so that nothing calls into a destroyed
// scheduler. Depends on the standard library only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/async/Coroutine.h"
#include "engine/async/MainThreadQueue.h"

namespace engine::detail {

class RoutinePromise;
class SchedulerCore;
class TaskStateBase;

enum class WaitKind : std::uint8_t { None, NextFrame, ScaledSeconds, UnscaledSeconds, Until, While, Task };

// What a suspended routine or timed task waits for. Checked only in Ticks of frames after
// `startFrame`, so nothing resumes in the routines phase of the frame it began waiting in.
struct WaitCondition {
  WaitKind kind = WaitKind::None;
  float seconds = 0.0f;  // seconds to wait, for the two time kinds
  float elapsed = 0.0f;  // seconds accumulated so far
  std::function<bool()> predicate;
  std::int64_t startFrame = 0;
};

// One started routine: a stack of frames, outermost first; the last one is the one that runs.
struct RoutineRecord {
  SchedulerCore* core = nullptr;
  const void* owner = nullptr;
  std::weak_ptr<const void> alive;
  bool isTracked = false;  // stop when `alive` expires
  std::vector<coro::coroutine_handle<RoutinePromise>> frames;
  coro::coroutine_handle<RoutinePromise> pendingChild;  // nested routine to push and start
  WaitCondition wait;
  bool isRunning = false;
  bool isStopRequested = false;  // stopped while running: frames go at the next suspension
  bool isDone = false;           // finished, failed or stopped; frames destroyed
};

class SchedulerCore : public std::enable_shared_from_this<SchedulerCore> {
 public:
  SchedulerCore(std::function<void(std::string_view)> onError, std::size_t maxChainedPerDrain);
  SchedulerCore(const SchedulerCore&) = delete;
  SchedulerCore& operator=(const SchedulerCore&) = delete;
  ~SchedulerCore();

  std::int64_t frame() const { return frame_; }

  void BeginFrame();
  void Tick(float scaledDt, float unscaledDt);
  // Destroys every routine and parked coroutine frame and drops queued work; later posts and
  // starts are ignored.
  void Shutdown();

  // Takes ownership of `frame` and runs it up to its first suspension. Null when it could
  // not start (shut down, or its owner is already gone).
  std::shared_ptr<RoutineRecord> Start(coro::coroutine_handle<RoutinePromise> frame, const void* owner,
                                       std::weak_ptr<const void> alive, bool isTracked);
  void Stop(RoutineRecord& record);
  void StopAll(const void* owner);
  // Continues a routine whose awaited task has completed; called from the queue.
  void ResumeRoutine(RoutineRecord& record);

  void Post(std::function<void()> fn);
  void ReportError(const std::exception_ptr& error);

  // Completes `state` (a TaskState<void>) once `wait` is met.
  void AddTimed(WaitCondition wait, std::shared_ptr<TaskStateBase> state);
  // Task coroutine frames suspended on something this scheduler will resume; destroyed at shutdown.
  void Park(coro::coroutine_handle<> frame);
  void Unpark(coro::coroutine_handle<> frame);
  // Keeps a fire-and-forget task alive until it completes and reports its failure.
  void Forget(std::shared_ptr<TaskStateBase> state);

 private:
  struct Timed {
    WaitCondition wait;
    std::shared_ptr<TaskStateBase> state;
    bool isDone = false;
  };

  void Step(RoutineRecord& record);
  void DestroyFrames(RoutineRecord& record);
  bool IsDue(WaitCondition& wait, float scaledDt, float unscaledDt) const;
  void RunRoutines(float scaledDt, float unscaledDt);
  void RunTimed(float scaledDt, float unscaledDt);
  void OnForgottenDone(TaskStateBase* state);

  std::function<void(std::string_view)> onError_;
  MainThreadQueue queue_;
  std::vector<std::shared_ptr<RoutineRecord>> records_;  // start order
  std::vector<Timed> timed_;
  std::unordered_set<void*> parked_;
  std::unordered_map<TaskStateBase*, std::shared_ptr<TaskStateBase>> forgotten_;
  std::int64_t frame_ = 0;
  bool isFrameBegun_ = false;
  bool isTicking_ = false;
  bool isShuttingDown_ = false;
};

}  // namespace engine::detail
