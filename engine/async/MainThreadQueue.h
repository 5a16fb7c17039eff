// Continuation queue of the main loop: work posted here runs when the owning scheduler drains
// it in the routines phase of a frame, never inside the call that posted it. Main thread only.
// Depends on the standard library only.
#pragma once

#include <cstddef>
#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class MainThreadQueue {
 public:
  using Item = std::function<void()>;
  using ErrorSink = std::function<void(std::string_view)>;

  // `maxChainedPerDrain`: how many items posted *during* a drain still run in that drain; the
  // rest wait for the next one, so an item that keeps re-posting itself cannot hang a frame.
  explicit MainThreadQueue(ErrorSink onError, std::size_t maxChainedPerDrain = 10000);
  MainThreadQueue(const MainThreadQueue&) = delete;
  MainThreadQueue& operator=(const MainThreadQueue&) = delete;

  void Post(Item item);

  // Runs, in posting order, every item present when the drain starts, then items posted while
  // draining up to the chain limit. An item that throws is reported and the drain goes on.
  // A drain started from inside a drain does nothing.
  void Drain();

  std::size_t Size() const { return items_.size(); }
  // Drops every waiting item without running it.
  void Clear() { items_.clear(); }

 private:
  ErrorSink onError_;
  std::size_t maxChainedPerDrain_;
  std::vector<Item> items_;
  bool isDraining_ = false;
};

// Text of an error line for a caught exception: what() of a std::exception, a fixed text otherwise.
std::string DescribeException(const std::exception_ptr& error);

}  // namespace engine
