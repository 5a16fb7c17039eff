// TaskCompletionSource<T>: completes a Task<T> by hand (an SDK callback, an event). Copies
// share one task. Completing posts the awaiter's continuation to the scheduler's queue, so
// the awaiter runs at the next drain, never inside SetResult. Depends on the standard library only.
#pragma once

#include <exception>
#include <memory>
#include <stdexcept>
#include <utility>

#include "engine/async/RoutineScheduler.h"
#include "engine/async/Task.h"
#include "engine/async/detail/TaskState.h"

namespace engine {

namespace detail {

template <class T>
class CompletionSourceBase {
 public:
  explicit CompletionSourceBase(RoutineScheduler& scheduler) : state_(std::make_shared<TaskState<T>>()) {
    state_->SetScheduler(SchedulerAccess::Core(scheduler));
  }

  // A handle to the task; await it once.
  engine::Task<T> Task() const { return TaskAccess::Make(state_); }
  bool IsCompleted() const { return state_->IsCompleted(); }

  // Faults the task; false (and no change) when it has already completed.
  bool TrySetException(std::exception_ptr error) { return state_->TrySetException(std::move(error)); }
  // As TrySetException, but completing twice throws std::logic_error.
  void SetException(std::exception_ptr error) {
    if (!TrySetException(std::move(error))) throw std::logic_error("task has already completed");
  }

 protected:
  std::shared_ptr<TaskState<T>> state_;
};

}  // namespace detail

template <class T>
class TaskCompletionSource : public detail::CompletionSourceBase<T> {
 public:
  using detail::CompletionSourceBase<T>::CompletionSourceBase;

  // Completes the task; false (and no change) when it has already completed.
  bool TrySetResult(T value) { return this->state_->TrySetValue(std::move(value)); }
  // As TrySetResult, but completing twice throws std::logic_error.
  void SetResult(T value) {
    if (!TrySetResult(std::move(value))) throw std::logic_error("task has already completed");
  }
};

template <>
class TaskCompletionSource<void> : public detail::CompletionSourceBase<void> {
 public:
  using detail::CompletionSourceBase<void>::CompletionSourceBase;

  bool TrySetResult() { return state_->TrySetValue(); }
  void SetResult() {
    if (!TrySetResult()) throw std::logic_error("task has already completed");
  }
};

}  // namespace engine
