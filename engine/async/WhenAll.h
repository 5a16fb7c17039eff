// WhenAll: one task for several. It completes when every input has completed; if any input
// failed it faults with the first failure (by argument order among inputs already complete
// when it is called, then by completion order). The inputs are consumed. Depends on the
// standard library only.
#pragma once

#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/async/Task.h"
#include "engine/async/detail/TaskState.h"

namespace engine {

namespace detail {

// Bookkeeping of one join, owned by the joined task's state; inputs refer to it weakly.
struct JoinState {
  std::vector<std::shared_ptr<TaskStateBase>> inputs;
  std::size_t pending = 0;
  std::exception_ptr firstError;
  std::function<void(JoinState&)> finish;
};

template <class R, class Collect>
Task<R> Join(std::vector<std::shared_ptr<TaskStateBase>> inputs, Collect collect) {
  for (const auto& input : inputs) {
    if (!input) throw std::invalid_argument("WhenAll of an empty task");
  }
  auto out = std::make_shared<TaskState<R>>();
  auto join = std::make_shared<JoinState>();
  join->inputs = std::move(inputs);
  TaskState<R>* result = out.get();  // owns the join, so outlives it
  join->finish = [result, collect = std::move(collect)](JoinState& j) {
    if (j.firstError) {
      result->TrySetException(j.firstError);
    } else if constexpr (std::is_void_v<R>) {
      collect(j.inputs);
      result->TrySetValue();
    } else {
      result->TrySetValue(collect(j.inputs));
    }
  };
  for (const auto& input : join->inputs) {
    if (!input->IsCompleted()) {
      ++join->pending;
      if (out->scheduler().expired()) out->SetScheduler(input->scheduler());
    } else if (input->IsFaulted() && !join->firstError) {
      join->firstError = input->error();
    }
  }
  out->attachment = join;
  if (join->pending == 0) {
    join->finish(*join);
    return TaskAccess::Make(std::move(out));
  }
  std::weak_ptr<JoinState> weak = join;
  for (const auto& input : join->inputs) {
    if (input->IsCompleted()) continue;
    TaskStateBase* raw = input.get();
    input->SetContinuation(join.get(), [weak, raw] {
      std::shared_ptr<JoinState> j = weak.lock();
      if (!j) return;  // nobody holds the joined task any more
      if (raw->IsFaulted() && !j->firstError) j->firstError = raw->error();
      if (--j->pending == 0) j->finish(*j);
    });
  }
  return TaskAccess::Make(std::move(out));
}

template <class T>
std::shared_ptr<TaskStateBase> StateOf(Task<T>& task) {
  return TaskAccess::State(task);
}

}  // namespace detail

template <class... Ts>
Task<void> WhenAll(Task<Ts>... tasks) {
  std::vector<std::shared_ptr<detail::TaskStateBase>> inputs{detail::StateOf(tasks)...};
  return detail::Join<void>(std::move(inputs), [](auto&) {});
}

inline Task<void> WhenAll(std::vector<Task<void>> tasks) {
  std::vector<std::shared_ptr<detail::TaskStateBase>> inputs;
  inputs.reserve(tasks.size());
  for (Task<void>& task : tasks) inputs.push_back(detail::StateOf(task));
  return detail::Join<void>(std::move(inputs), [](auto&) {});
}

// The results in input order.
template <class T>
Task<std::vector<T>> WhenAll(std::vector<Task<T>> tasks) {
  std::vector<std::shared_ptr<detail::TaskStateBase>> inputs;
  inputs.reserve(tasks.size());
  for (Task<T>& task : tasks) inputs.push_back(detail::StateOf(task));
  return detail::Join<std::vector<T>>(
      std::move(inputs), [](std::vector<std::shared_ptr<detail::TaskStateBase>>& states) {
        std::vector<T> values;
        values.reserve(states.size());
        for (auto& state : states)
          values.push_back(std::move(static_cast<detail::TaskState<T>&>(*state).Value()));
        return values;
      });
}

}  // namespace engine
