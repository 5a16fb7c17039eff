/*
 * Posts lambdas to a MainThreadQueue and drains it by hand, checking when they run, in what order,
 * and what becomes of an exception. The lambdas capture test locals by reference, so the tests
 * drain while those locals are still in scope. The queue reports through a callback into the
 * fixture's error list.
 */
#include "engine/async/MainThreadQueue.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {
namespace {

struct QueueFixture {
  std::vector<std::string> errors;
  MainThreadQueue queue{[this](std::string_view line) { errors.emplace_back(line); }, 3};
};

TEST(MainThreadQueue, RunsNothingUntilDrainedThenInPostingOrder) {
  QueueFixture f;
  std::vector<int> ran;
  f.queue.Post([&] { ran.push_back(1); });
  f.queue.Post([&] { ran.push_back(2); });
  EXPECT_TRUE(ran.empty());
  f.queue.Drain();
  EXPECT_EQ(ran, (std::vector<int>{1, 2}));
  EXPECT_EQ(f.queue.Size(), 0u);
}

TEST(MainThreadQueue, ItemsPostedWhileDrainingRunInTheSameDrainUpToTheChainLimit) {
  QueueFixture f;  // chain limit 3
  int runs = 0;
  std::function<void()> again = [&] {
    ++runs;
    f.queue.Post(again);  // never stops re-posting itself
  };
  f.queue.Post(again);
  f.queue.Post([&] { f.queue.Post([&] { runs += 100; }); });
  f.queue.Drain();
  // The two present items, then three chained ones in posting order: again, +100, again.
  EXPECT_EQ(runs, 3 + 100);
  EXPECT_EQ(f.queue.Size(), 1u);
  // The limit counts anew for each Drain: the one item left over runs, then three chained
  // re-posts, which makes four more runs and a total of 107.
  f.queue.Drain();
  EXPECT_EQ(runs, 3 + 100 + 4);
}

TEST(MainThreadQueue, AThrowingItemIsReportedAndTheOthersStillRun) {
  QueueFixture f;
  bool ranAfter = false;
  f.queue.Post([] { throw std::runtime_error("posted work failed"); });
  f.queue.Post([&] { ranAfter = true; });
  f.queue.Drain();
  EXPECT_TRUE(ranAfter);
  EXPECT_EQ(f.errors, (std::vector<std::string>{"posted work failed"}));
}

TEST(MainThreadQueue, ADrainInsideADrainDoesNothing) {
  QueueFixture f;
  std::vector<int> ran;
  f.queue.Post([&] {
    f.queue.Drain();
    ran.push_back(1);
  });
  f.queue.Post([&] { ran.push_back(2); });
  f.queue.Drain();
  EXPECT_EQ(ran, (std::vector<int>{1, 2}));
}

}  // namespace
}  // namespace engine
