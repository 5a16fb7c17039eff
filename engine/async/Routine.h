// Routines: coroutines that run on an owner (a component) under a RoutineScheduler and wait
// for frames, seconds, conditions, tasks and nested routines. A Routine is created suspended
// and runs only once handed to RoutineScheduler::Start. Inside a routine, co_await:
//   NextFrame{}            the routines phase of the next frame
//   Seconds{s}             s seconds of scaled game time (checked from the next frame on)
//   SecondsRealtime{s}     s seconds of unscaled time
//   WaitUntil(pred)        pred() true (checked at once, then once per frame)
//   WaitWhile(pred)        pred() false (likewise)
//   a Task<T>              its result (resumed from the queue; its failure is thrown here)
//   a Routine              runs it at once, to completion, then continues (its failure is thrown here)
// Depends on the standard library only.
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "engine/async/Coroutine.h"
#include "engine/async/Task.h"
#include "engine/async/detail/SchedulerCore.h"

namespace engine {

struct NextFrame {};

struct Seconds {
  constexpr explicit Seconds(float s) : seconds(s) {}
  float seconds = 0.0f;  // scaled game time
};

struct SecondsRealtime {
  constexpr explicit SecondsRealtime(float s) : seconds(s) {}
  float seconds = 0.0f;  // unscaled time
};

struct WaitUntil {
  explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
  std::function<bool()> predicate;
};

struct WaitWhile {
  explicit WaitWhile(std::function<bool()> p) : predicate(std::move(p)) {}
  std::function<bool()> predicate;
};

class Routine;

namespace detail {

class RoutinePromise;

class RoutineWaitAwaiter {
 public:
  RoutineWaitAwaiter(RoutineRecord* record, WaitCondition wait) : record_(record), wait_(std::move(wait)) {}

  bool await_ready() {
    if (wait_.kind == WaitKind::Until) return wait_.predicate();
    if (wait_.kind == WaitKind::While) return !wait_.predicate();
    return false;
  }
  void await_suspend(coro::coroutine_handle<>) {
    wait_.startFrame = record_->core->frame();
    record_->wait = std::move(wait_);
  }
  void await_resume() const noexcept {}

 private:
  RoutineRecord* record_;
  WaitCondition wait_;
};

template <class U>
class RoutineTaskAwaiter {
 public:
  RoutineTaskAwaiter(RoutineRecord* record, std::shared_ptr<TaskState<U>> state)
      : record_(record), state_(std::move(state)) {
    if (!state_) throw std::logic_error("awaiting an empty task");
  }
  RoutineTaskAwaiter(const RoutineTaskAwaiter&) = delete;
  RoutineTaskAwaiter& operator=(const RoutineTaskAwaiter&) = delete;
  // A routine stopped while it waits withdraws its continuation with its frame.
  ~RoutineTaskAwaiter() { state_->ClearContinuation(this); }

  bool await_ready() const noexcept { return state_->IsCompleted(); }
  void await_suspend(coro::coroutine_handle<>) {
    if (state_->scheduler().expired()) throw std::logic_error("awaited task has no running scheduler");
    RoutineRecord* record = record_;
    state_->SetContinuation(this, [record] { record->core->ResumeRoutine(*record); });
    record->wait.kind = WaitKind::Task;
    record->wait.predicate = nullptr;
  }
  U await_resume() { return state_->Take(); }

 private:
  RoutineRecord* record_;
  std::shared_ptr<TaskState<U>> state_;
};

class RoutineChildAwaiter {
 public:
  RoutineChildAwaiter(RoutinePromise* parent, coro::coroutine_handle<RoutinePromise> child);
  RoutineChildAwaiter(const RoutineChildAwaiter&) = delete;
  RoutineChildAwaiter& operator=(const RoutineChildAwaiter&) = delete;
  // Until it is handed to the scheduler the child frame is ours.
  ~RoutineChildAwaiter() {
    if (child_) child_.destroy();
  }

  bool await_ready() const noexcept { return false; }
  void await_suspend(coro::coroutine_handle<>) noexcept;
  void await_resume();

 private:
  RoutinePromise* parent_;
  coro::coroutine_handle<RoutinePromise> child_;
};

class RoutinePromise {
 public:
  RoutineRecord* record = nullptr;  // set when started or pushed as a nested routine
  std::exception_ptr error;         // escaped this frame
  std::exception_ptr childError;    // escaped the nested routine this frame awaited

  Routine get_return_object() noexcept;
  coro::suspend_always initial_suspend() noexcept { return {}; }
  coro::suspend_always final_suspend() noexcept { return {}; }
  void return_void() noexcept {}
  void unhandled_exception() noexcept { error = std::current_exception(); }

  RoutineWaitAwaiter await_transform(NextFrame) { return Wait(WaitKind::NextFrame, 0.0f, nullptr); }
  RoutineWaitAwaiter await_transform(Seconds s) { return Wait(WaitKind::ScaledSeconds, s.seconds, nullptr); }
  RoutineWaitAwaiter await_transform(SecondsRealtime s) {
    return Wait(WaitKind::UnscaledSeconds, s.seconds, nullptr);
  }
  RoutineWaitAwaiter await_transform(WaitUntil w) {
    return Wait(WaitKind::Until, 0.0f, std::move(w.predicate));
  }
  RoutineWaitAwaiter await_transform(WaitWhile w) {
    return Wait(WaitKind::While, 0.0f, std::move(w.predicate));
  }
  template <class U>
  RoutineTaskAwaiter<U> await_transform(Task<U>&& task) {
    return RoutineTaskAwaiter<U>(record, TaskAccess::State(task));
  }
  template <class U>
  RoutineTaskAwaiter<U> await_transform(Task<U>& task) {
    return RoutineTaskAwaiter<U>(record, TaskAccess::State(task));
  }
  RoutineChildAwaiter await_transform(Routine&& child);
  template <class A>
  void await_transform(A&&) {
    static_assert(kAlwaysFalse<A>,
                  "a routine awaits NextFrame, Seconds, SecondsRealtime, WaitUntil, WaitWhile, Task<T> or "
                  "Routine (as an rvalue)");
  }

 private:
  RoutineWaitAwaiter Wait(WaitKind kind, float seconds, std::function<bool()> predicate) {
    if ((kind == WaitKind::Until || kind == WaitKind::While) && !predicate) {
      throw std::invalid_argument("wait condition without a predicate");
    }
    WaitCondition wait;
    wait.kind = kind;
    wait.seconds = seconds;
    wait.predicate = std::move(predicate);
    return RoutineWaitAwaiter(record, std::move(wait));
  }
};

}  // namespace detail

// A routine not yet started, or moved into a scheduler. Dropping an unstarted one destroys it.
class [[nodiscard]] Routine {
 public:
  using promise_type = detail::RoutinePromise;

  Routine() = default;
  Routine(Routine&& other) noexcept : frame_(std::exchange(other.frame_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Reset();
      frame_ = std::exchange(other.frame_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  bool IsValid() const { return static_cast<bool>(frame_); }

 private:
  friend class detail::RoutinePromise;
  friend class RoutineScheduler;

  explicit Routine(coro::coroutine_handle<detail::RoutinePromise> frame) : frame_(frame) {}
  coro::coroutine_handle<detail::RoutinePromise> Release() { return std::exchange(frame_, {}); }
  void Reset() {
    if (frame_) frame_.destroy();
    frame_ = {};
  }

  coro::coroutine_handle<detail::RoutinePromise> frame_;
};

// Refers to a started routine; lets its starter stop it. Outliving the routine is fine.
class RoutineHandle {
 public:
  RoutineHandle() = default;

  // From Start until the routine finishes, fails or is stopped.
  bool IsRunning() const {
    std::shared_ptr<detail::RoutineRecord> record = record_.lock();
    return record && !record->isDone && !record->isStopRequested;
  }

 private:
  friend class RoutineScheduler;
  explicit RoutineHandle(std::weak_ptr<detail::RoutineRecord> record) : record_(std::move(record)) {}

  std::weak_ptr<detail::RoutineRecord> record_;
};

namespace detail {

inline Routine RoutinePromise::get_return_object() noexcept {
  return Routine(coro::coroutine_handle<RoutinePromise>::from_promise(*this));
}

inline RoutineChildAwaiter RoutinePromise::await_transform(Routine&& child) {
  if (!child.IsValid()) throw std::logic_error("awaiting an empty routine");
  return RoutineChildAwaiter(this, child.Release());
}

inline RoutineChildAwaiter::RoutineChildAwaiter(RoutinePromise* parent,
                                                coro::coroutine_handle<RoutinePromise> child)
    : parent_(parent), child_(child) {}

inline void RoutineChildAwaiter::await_suspend(coro::coroutine_handle<>) noexcept {
  child_.promise().record = parent_->record;
  parent_->record->pendingChild = std::exchange(child_, {});
}

inline void RoutineChildAwaiter::await_resume() {
  if (parent_->childError) std::rethrow_exception(std::exchange(parent_->childError, nullptr));
}

}  // namespace detail

}  // namespace engine
