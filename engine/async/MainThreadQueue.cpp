/*
 * Runs posted callbacks in order when drained, passing the text of exceptions to the error sink.
 * Nested drains return at once, leaving the outer loop in charge.
 */
#include "engine/async/MainThreadQueue.h"

#include <algorithm>
#include <utility>

namespace engine {

MainThreadQueue::MainThreadQueue(ErrorSink onError, std::size_t maxChainedPerDrain)
    : onError_(std::move(onError)), maxChainedPerDrain_(maxChainedPerDrain) {}

void MainThreadQueue::Post(Item item) {
  if (item) items_.push_back(std::move(item));
}

void MainThreadQueue::Drain() {
  if (isDraining_) return;
  isDraining_ = true;
  // Items are taken by index: running one may post more, which reallocates the vector.
  const std::size_t limit = items_.size() + maxChainedPerDrain_;
  std::size_t next = 0;
  while (next < items_.size() && next < limit) {
    Item item = std::move(items_[next]);
    ++next;
    try {
      item();
    } catch (...) {
      if (onError_) onError_(DescribeException(std::current_exception()));
    }
  }
  // With 3 items waiting and a chain limit of 2, at most 5 run and a sixth moves to the front. The
  // min covers an item calling Clear, which leaves next beyond the end.
  items_.erase(items_.begin(), items_.begin() + static_cast<std::ptrdiff_t>(std::min(next, items_.size())));
  isDraining_ = false;
}

std::string DescribeException(const std::exception_ptr& error) {
  try {
    if (error) std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
  }
  return "unknown exception";
}

}  // namespace engine
