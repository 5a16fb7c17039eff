// Not API: the shared state of a Task — its outcome, the scheduler that resumes its awaiter,
// and the one continuation. Completing a state never runs the continuation inline: it is
// posted to the scheduler's queue. Depends on the standard library only.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>

#include "engine/async/detail/SchedulerCore.h"

namespace engine::detail {

class TaskStateBase : public std::enable_shared_from_this<TaskStateBase> {
 public:
  TaskStateBase() = default;
  TaskStateBase(const TaskStateBase&) = delete;
  TaskStateBase& operator=(const TaskStateBase&) = delete;
  virtual ~TaskStateBase() = default;

  bool IsCompleted() const { return status_ != Status::Pending; }
  bool IsFaulted() const { return status_ == Status::Faulted; }
  const std::exception_ptr& error() const { return error_; }

  // The scheduler whose queue resumes the awaiter: given by a completion source, learnt by a
  // coroutine each time it suspends.
  const std::weak_ptr<SchedulerCore>& scheduler() const { return scheduler_; }
  void SetScheduler(std::weak_ptr<SchedulerCore> scheduler) { scheduler_ = std::move(scheduler); }

  // Registers the single awaiter; `owner` identifies it for ClearContinuation.
  void SetContinuation(const void* owner, std::function<void()> continuation) {
    if (continuation_) throw std::logic_error("a task can be awaited by one awaiter only");
    owner_ = owner;
    continuation_ = std::move(continuation);
  }
  // An awaiter that goes away (its coroutine frame destroyed) withdraws its continuation.
  void ClearContinuation(const void* owner) noexcept {
    if (owner_ != owner) return;
    owner_ = nullptr;
    continuation_ = nullptr;
  }

  bool TrySetException(std::exception_ptr error) {
    if (IsCompleted()) return false;
    error_ = error ? std::move(error) : std::make_exception_ptr(std::logic_error("task failed"));
    status_ = Status::Faulted;
    Notify();
    return true;
  }

  // Anything that must live as long as this state (the bookkeeping of a join).
  std::shared_ptr<void> attachment;

 protected:
  void MarkSucceeded() {
    status_ = Status::Succeeded;
    Notify();
  }
  void CheckReadable() const {
    if (status_ == Status::Pending) throw std::logic_error("task has not completed");
    if (status_ == Status::Faulted) std::rethrow_exception(error_);
  }

 private:
  enum class Status : std::uint8_t { Pending, Succeeded, Faulted };

  void Notify() {
    if (!continuation_) return;
    std::shared_ptr<SchedulerCore> core = scheduler_.lock();
    if (!core) return;  // the main loop is gone; nothing can resume the awaiter
    core->Post([self = shared_from_this()] { self->RunContinuation(); });
  }
  void RunContinuation() {
    std::function<void()> continuation = std::move(continuation_);
    continuation_ = nullptr;
    owner_ = nullptr;
    if (continuation) continuation();
  }

  Status status_ = Status::Pending;
  std::exception_ptr error_;
  std::weak_ptr<SchedulerCore> scheduler_;
  const void* owner_ = nullptr;
  std::function<void()> continuation_;
};

template <class T>
class TaskState final : public TaskStateBase {
 public:
  bool TrySetValue(T value) {
    if (IsCompleted()) return false;
    value_.emplace(std::move(value));
    MarkSucceeded();
    return true;
  }
  // The value; rethrows the failure; throws std::logic_error while pending.
  T& Value() {
    CheckReadable();
    return *value_;
  }
  // Hands the value over to an awaiter (moves it out); rethrows the failure.
  T Take() { return std::move(Value()); }

 private:
  std::optional<T> value_;
};

template <>
class TaskState<void> final : public TaskStateBase {
 public:
  bool TrySetValue() {
    if (IsCompleted()) return false;
    MarkSucceeded();
    return true;
  }
  void Value() { CheckReadable(); }
  void Take() { Value(); }
};

}  // namespace engine::detail
