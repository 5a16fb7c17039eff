// Task<T>: the result of an asynchronous operation, completed by a coroutine returning
// Task<T> or by a TaskCompletionSource<T>. A task coroutine starts at once (eagerly) and
// runs to its first suspension inside the call; it keeps running when its Task is dropped.
// An awaiter of a pending task is always resumed from its scheduler's queue in the routines
// phase, never inside the call that completes it; awaiting a completed task does not suspend.
// A task has one awaiter at a time; awaiting hands its result over (moves it out).
// Depends on the standard library only.
#pragma once

#include <exception>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "engine/async/Coroutine.h"
#include "engine/async/detail/TaskState.h"

namespace engine {

template <class T>
class Task;

namespace detail {

template <class T>
class TaskPromise;

template <class>
inline constexpr bool kAlwaysFalse = false;

// Reaches the state behind a Task; for the pieces of engine/async only.
struct TaskAccess {
  template <class T>
  static const std::shared_ptr<TaskState<T>>& State(const Task<T>& task) {
    return task.state_;
  }
  template <class T>
  static Task<T> Make(std::shared_ptr<TaskState<T>> state) {
    return Task<T>(std::move(state));
  }
};

// Awaiting a task inside a task coroutine. The suspended frame is parked with the scheduler
// that will resume it, which destroys it if it shuts down first.
template <class U>
class TaskAwaiter {
 public:
  explicit TaskAwaiter(std::shared_ptr<TaskState<U>> state) : state_(std::move(state)) {
    if (!state_) throw std::logic_error("awaiting an empty task");
  }
  TaskAwaiter(const TaskAwaiter&) = delete;
  TaskAwaiter& operator=(const TaskAwaiter&) = delete;
  ~TaskAwaiter() { state_->ClearContinuation(this); }

  bool await_ready() const noexcept { return state_->IsCompleted(); }

  template <class P>
  void await_suspend(coro::coroutine_handle<P> frame) {
    std::shared_ptr<SchedulerCore> core = state_->scheduler().lock();
    if (!core) throw std::logic_error("awaited task has no running scheduler");
    state_->SetContinuation(this, [this] { Resume(); });
    frame.promise().state->SetScheduler(state_->scheduler());
    frame_ = frame;
    core_ = core.get();
    core->Park(frame);
  }

  U await_resume() { return state_->Take(); }

 private:
  // Runs from the queue; the frame is parked, so core_ is alive. `this` may be gone after resume.
  void Resume() {
    core_->Unpark(frame_);
    frame_.resume();
  }

  std::shared_ptr<TaskState<U>> state_;
  coro::coroutine_handle<> frame_;
  SchedulerCore* core_ = nullptr;
};

template <class T>
class TaskPromiseBase {
 public:
  std::shared_ptr<TaskState<T>> state = std::make_shared<TaskState<T>>();

  Task<T> get_return_object() { return TaskAccess::Make(state); }
  coro::suspend_never initial_suspend() noexcept { return {}; }
  // The frame frees itself when the body ends; the state lives on in the Task handles.
  coro::suspend_never final_suspend() noexcept { return {}; }
  void unhandled_exception() noexcept { state->TrySetException(std::current_exception()); }

  template <class U>
  TaskAwaiter<U> await_transform(Task<U>&& task) {
    return TaskAwaiter<U>(TaskAccess::State(task));
  }
  template <class U>
  TaskAwaiter<U> await_transform(Task<U>& task) {
    return TaskAwaiter<U>(TaskAccess::State(task));
  }
  template <class A>
  void await_transform(A&&) {
    static_assert(kAlwaysFalse<A>,
                  "a task coroutine awaits only Task<T>; for time use RoutineScheduler::Delay or Yield");
  }
};

template <class T>
class TaskPromise : public TaskPromiseBase<T> {
 public:
  template <class V>
  void return_value(V&& value) {
    this->state->TrySetValue(T(std::forward<V>(value)));
  }
};

template <>
class TaskPromise<void> : public TaskPromiseBase<void> {
 public:
  void return_void() { state->TrySetValue(); }
};

}  // namespace detail

template <class T>
class [[nodiscard]] Task {
 public:
  using promise_type = detail::TaskPromise<T>;

  // An empty task: not awaitable, IsValid() is false.
  Task() = default;
  Task(Task&&) noexcept = default;
  Task& operator=(Task&&) noexcept = default;
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;

  bool IsValid() const { return state_ != nullptr; }
  bool IsCompleted() const { return state_ && state_->IsCompleted(); }
  bool IsFaulted() const { return state_ && state_->IsFaulted(); }
  // The value of a succeeded task; rethrows the failure of a faulted one; throws
  // std::logic_error while pending or when empty.
  decltype(auto) Result() { return Checked().Value(); }
  // The failure of a faulted task, null otherwise.
  std::exception_ptr GetException() const { return state_ ? state_->error() : nullptr; }

 private:
  friend struct detail::TaskAccess;
  explicit Task(std::shared_ptr<detail::TaskState<T>> state) : state_(std::move(state)) {}

  detail::TaskState<T>& Checked() const {
    if (!state_) throw std::logic_error("empty task");
    return *state_;
  }

  std::shared_ptr<detail::TaskState<T>> state_;
};

}  // namespace engine
