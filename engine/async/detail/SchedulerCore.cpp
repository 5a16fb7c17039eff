/*
 * Drives routines and task coroutines from the main loop. Start runs a routine to its first
 * suspension and keeps its record; each Tick then resumes the due routines, completes the due
 * timed tasks and drains the queue, where the awaiters of completed tasks continue. Step moves a
 * routine through its stack of nested frames, and DestroyFrames is where a record ends. User code
 * can re-enter almost anywhere, so records are only flagged as done during a walk and erased at
 * the start of the next routine pass.
 */
#include "engine/async/detail/SchedulerCore.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "engine/async/Routine.h"
#include "engine/async/detail/TaskState.h"

namespace engine::detail {

namespace {

// Clears a flag when a scope ends, also by an exception.
class FlagScope {
 public:
  explicit FlagScope(bool& flag) : flag_(flag) { flag_ = true; }
  FlagScope(const FlagScope&) = delete;
  FlagScope& operator=(const FlagScope&) = delete;
  ~FlagScope() { flag_ = false; }

 private:
  bool& flag_;
};

}  // namespace

// The queue gets a copy of onError_, which works because onError_ is declared before queue_ and so
// is initialized first.
SchedulerCore::SchedulerCore(std::function<void(std::string_view)> onError, std::size_t maxChainedPerDrain)
    : onError_(std::move(onError)), queue_(onError_, maxChainedPerDrain) {}

SchedulerCore::~SchedulerCore() {
  Shutdown();
}

void SchedulerCore::BeginFrame() {
  // Repeated calls before a Tick count as one frame; the Tick clears the flag.
  if (isFrameBegun_) return;
  ++frame_;
  isFrameBegun_ = true;
}

void SchedulerCore::Tick(float scaledDt, float unscaledDt) {
  if (isTicking_) throw std::logic_error("RoutineScheduler::Tick called during a Tick");
  if (isShuttingDown_) return;
  // With BeginFrame the counter goes from 4 to 5 there and this Tick runs as frame 5; without it,
  // the Tick itself moves 4 to 5.
  if (!isFrameBegun_) ++frame_;
  isFrameBegun_ = false;
  FlagScope ticking(isTicking_);
  // The order matters: tasks completed by routines or by RunTimed post their continuations before
  // the drain, so their awaiters continue within this same Tick.
  RunRoutines(scaledDt, unscaledDt);
  RunTimed(scaledDt, unscaledDt);
  queue_.Drain();
}

void SchedulerCore::Shutdown() {
  if (isShuttingDown_) return;
  isShuttingDown_ = true;
  // Destructors of locals may start, stop or post: starts and posts are refused from here on.
  for (std::size_t i = 0; i < records_.size(); ++i) {
    RoutineRecord& record = *records_[i];
    // Destroying a coroutine that is not suspended is undefined behavior, so a running routine is
    // passed over.
    if (!record.isRunning) DestroyFrames(record);
  }
  records_.clear();
  // Takes the first entry afresh each round and erases it before destroying, because destructors
  // run by destroy() may change the set and invalidate an iterator.
  while (!parked_.empty()) {
    void* address = *parked_.begin();
    parked_.erase(parked_.begin());
    coro::coroutine_handle<>::from_address(address).destroy();
  }
  for (auto& entry : forgotten_) entry.second->ClearContinuation(this);
  forgotten_.clear();
  timed_.clear();
  queue_.Clear();
}

std::shared_ptr<RoutineRecord> SchedulerCore::Start(coro::coroutine_handle<RoutinePromise> frame,
                                                    const void* owner, std::weak_ptr<const void> alive,
                                                    bool isTracked) {
  if (isShuttingDown_ || (isTracked && alive.expired())) {
    // The core owns the frame from the moment of the call, so a refused start must free it here.
    frame.destroy();
    return nullptr;
  }
  auto record = std::make_shared<RoutineRecord>();
  record->core = this;
  record->owner = owner;
  record->alive = std::move(alive);
  record->isTracked = isTracked;
  record->frames.push_back(frame);
  frame.promise().record = record.get();
  // Registered before the first step, so that a StopAll made from inside the routine's own first
  // part finds it.
  records_.push_back(record);
  Step(*record);
  return record;
}

void SchedulerCore::Stop(RoutineRecord& record) {
  if (record.isDone) return;
  if (record.isRunning) {
    // A running frame cannot be destroyed; Step sees the request as soon as resume returns.
    record.isStopRequested = true;
    return;
  }
  DestroyFrames(record);
}

void SchedulerCore::StopAll(const void* owner) {
  // Routines started by destructors of the stopped frames are not stopped here.
  const std::size_t count = records_.size();
  // Stopping never shrinks records_, so the indexes hold, and a reallocation moves only the shared
  // pointers, not the records. A null owner matches the routines started without a key.
  for (std::size_t i = 0; i < count; ++i) {
    RoutineRecord& record = *records_[i];
    if (record.owner == owner) Stop(record);
  }
}

void SchedulerCore::ResumeRoutine(RoutineRecord& record) {
  // The routine may have been stopped between the completion of its task and this call from the
  // queue.
  if (record.isDone || record.isRunning) return;
  if (record.isTracked && record.alive.expired()) {
    DestroyFrames(record);
    return;
  }
  record.wait.kind = WaitKind::None;
  Step(record);
}

void SchedulerCore::Step(RoutineRecord& record) {
  {
    FlagScope running(record.isRunning);
    while (!record.frames.empty()) {
      // Example: A awaits nested routine B. The stack goes from [A] to [A, B], B runs at once, and
      // when it finishes it is popped and A resumes in the same loop, without waiting for a frame.
      coro::coroutine_handle<RoutinePromise> frame = record.frames.back();
      frame.resume();
      if (record.isStopRequested) break;
      if (record.pendingChild) {
        record.frames.push_back(std::exchange(record.pendingChild, {}));
        continue;  // start the nested routine now
      }
      if (!frame.done()) break;  // waiting
      // The error lives in the promise, inside the frame, so it is copied out before destroy(). A
      // nested failure is passed to the parent; only one leaving the outermost frame is reported.
      std::exception_ptr error = frame.promise().error;
      record.frames.pop_back();
      frame.destroy();
      if (record.frames.empty()) {
        if (error) ReportError(error);
        break;
      }
      record.frames.back().promise().childError = error;  // the parent continues at once
    }
  }
  if (record.isStopRequested || record.frames.empty()) DestroyFrames(record);
}

void SchedulerCore::DestroyFrames(RoutineRecord& record) {
  if (record.isDone) return;
  // Set before any destructor runs, so that a Stop of this same record from a local's destructor
  // returns at once.
  record.isDone = true;
  record.wait.predicate = nullptr;
  // A nested routine that was requested but not yet pushed is in no stack, so it has to be freed
  // separately.
  if (record.pendingChild) std::exchange(record.pendingChild, {}).destroy();
  // Innermost first, as an exception would unwind them.
  while (!record.frames.empty()) {
    coro::coroutine_handle<RoutinePromise> frame = record.frames.back();
    record.frames.pop_back();
    frame.destroy();
  }
}

bool SchedulerCore::IsDue(WaitCondition& wait, float scaledDt, float unscaledDt) const {
  // Example: a 0.25 s wait begun in frame 5, with 0.1 s per frame. Frame 5 adds nothing; frames 6,
  // 7 and 8 bring elapsed to about 0.1, 0.2 and 0.3, so it is due in frame 8.
  if (wait.startFrame >= frame_) return false;
  switch (wait.kind) {
    case WaitKind::NextFrame:
      return true;
    case WaitKind::ScaledSeconds:
      wait.elapsed += scaledDt;
      return wait.elapsed >= wait.seconds;
    case WaitKind::UnscaledSeconds:
      wait.elapsed += unscaledDt;
      return wait.elapsed >= wait.seconds;
    case WaitKind::Until:
      return wait.predicate();
    case WaitKind::While:
      return !wait.predicate();
    case WaitKind::None:
    // Never due by the clock: a routine waiting for a task is continued by ResumeRoutine instead.
    case WaitKind::Task:
      break;
  }
  return false;
}

void SchedulerCore::RunRoutines(float scaledDt, float unscaledDt) {
  // Erasing happens only before the walk, since doing it inside would shift the indexes.
  std::erase_if(records_, [](const std::shared_ptr<RoutineRecord>& r) { return r->isDone; });
  // Routines started during this pass have already run their first part; they wait for later frames.
  const std::size_t count = records_.size();
  for (std::size_t i = 0; i < count; ++i) {
    RoutineRecord& record = *records_[i];
    if (record.isDone || record.isRunning) continue;
    if (record.isTracked && record.alive.expired()) {
      DestroyFrames(record);
      continue;
    }
    bool isDue = false;
    try {
      isDue = IsDue(record.wait, scaledDt, unscaledDt);
    } catch (...) {
      ReportError(std::current_exception());  // a throwing wait condition ends its routine
      DestroyFrames(record);
      continue;
    }
    if (!isDue) continue;
    record.wait.kind = WaitKind::None;
    // Cleared before the step, because a wait that the routine begins during it would otherwise be
    // wiped.
    record.wait.predicate = nullptr;
    Step(record);
  }
}

void SchedulerCore::RunTimed(float scaledDt, float unscaledDt) {
  for (Timed& timed : timed_) {
    if (!IsDue(timed.wait, scaledDt, unscaledDt)) continue;
    // Only flagged here and erased after the loop, so the range being walked stays valid.
    timed.isDone = true;
    static_cast<TaskState<void>&>(*timed.state).TrySetValue();  // posts its continuation
  }
  std::erase_if(timed_, [](const Timed& t) { return t.isDone; });
}

void SchedulerCore::Post(std::function<void()> fn) {
  if (!isShuttingDown_) queue_.Post(std::move(fn));
}

void SchedulerCore::ReportError(const std::exception_ptr& error) {
  if (onError_) onError_(DescribeException(error));
}

void SchedulerCore::AddTimed(WaitCondition wait, std::shared_ptr<TaskStateBase> state) {
  // The state is not kept, so a task requested after shutdown stays pending.
  if (isShuttingDown_) return;
  timed_.push_back(Timed{std::move(wait), std::move(state), false});
}

void SchedulerCore::Park(coro::coroutine_handle<> frame) {
  parked_.insert(frame.address());
}

void SchedulerCore::Unpark(coro::coroutine_handle<> frame) {
  // Must come before the frame is resumed: a task coroutine frees itself when its body ends, and
  // Shutdown would then destroy a dangling address.
  parked_.erase(frame.address());
}

void SchedulerCore::Forget(std::shared_ptr<TaskStateBase> state) {
  if (state->IsCompleted()) {
    if (state->IsFaulted()) ReportError(state->error());
    return;
  }
  if (isShuttingDown_) return;
  TaskStateBase* raw = state.get();
  // Held weakly so that a pending task does not keep the core alive. The key `this` is the one
  // Shutdown uses to remove the continuation.
  std::weak_ptr<SchedulerCore> self = weak_from_this();
  state->SetContinuation(this, [self, raw] {
    if (std::shared_ptr<SchedulerCore> core = self.lock()) core->OnForgottenDone(raw);
  });
  forgotten_.emplace(raw, std::move(state));
}

void SchedulerCore::OnForgottenDone(TaskStateBase* state) {
  // The posted continuation holds the state, so `state` is alive during this call.
  auto it = forgotten_.find(state);
  // Drops the reference that kept the forgotten task alive while it was pending.
  if (it != forgotten_.end()) forgotten_.erase(it);
  if (state->IsFaulted()) ReportError(state->error());
}

}  // namespace engine::detail
