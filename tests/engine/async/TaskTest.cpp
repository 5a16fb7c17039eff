/*
 * Checks how task results and failures travel from a TaskCompletionSource through awaiting
 * coroutines and joins. Task coroutines start eagerly and run until they meet a pending task.
 * Completing that task does not resume the awaiter on the spot: the continuation is queued and
 * runs in the drain that is part of Tick, which is why the tests expect an unchanged log between
 * SetResult and Step. A failure takes the same path and is thrown again at the await, until a
 * coroutine catches it or the scheduler writes it as an error line.
 */
#include "engine/async/Task.h"

#include <gtest/gtest.h>

#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/async/Routine.h"
#include "engine/async/RoutineScheduler.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/async/WhenAll.h"
#include "tests/engine/async/AsyncFixture.h"

namespace engine::testing {
namespace {

using Tasks = AsyncTest;

std::exception_ptr Failure(const char* message) {
  return std::make_exception_ptr(std::runtime_error(message));
}

std::string MessageOf(const std::exception_ptr& error) {
  try {
    // An exception_ptr gives no direct access to its exception, so the message is read by throwing
    // it again. The pointer must not be null, and an exception not derived from std::exception
    // passes on to the caller.
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  }
}

Routine AwaitValue(Task<int> task, std::vector<std::string>& log) {
  int value = co_await std::move(task);
  log.push_back("got " + std::to_string(value));
}

Task<int> Immediate(int value) {
  co_return value;
}

Task<int> Doubled(Task<int> input, std::vector<std::string>& log) {
  int value = co_await input;
  log.push_back("doubled");
  co_return value * 2;
}

Task<int> PlusOne(Task<int> input, std::vector<std::string>& log) {
  int value = co_await Doubled(std::move(input), log);
  log.push_back("plus one");
  co_return value + 1;
}

TEST_F(Tasks, AnAwaitingRoutineResumesAtTheNextDrainNeverInsideSetResult) {
  TaskCompletionSource<int> tcs(scheduler);
  scheduler.Start(AwaitValue(tcs.Task(), log));
  Step();
  tcs.SetResult(7);
  EXPECT_TRUE(log.empty());
  Step();
  EXPECT_EQ(log, (std::vector<std::string>{"got 7"}));

  // Completed by posted work during a drain: it still waits for the queue, later in that drain.
  TaskCompletionSource<int> second(scheduler);
  scheduler.Start(AwaitValue(second.Task(), log));
  scheduler.Post([&] {
    second.SetResult(8);
    log.push_back("set");
  });
  Step();
  EXPECT_EQ(log, (std::vector<std::string>{"got 7", "set", "got 8"}));
}

TEST_F(Tasks, TaskCoroutinesChainTheirResultsThroughTheQueue) {
  TaskCompletionSource<int> tcs(scheduler);
  // Both coroutines run at once as far as the pending source task. One Step then carries the value
  // through the whole chain, since continuations queued while draining run in the same drain: 20
  // is doubled to 40, and one more gives 41.
  Task<int> result = PlusOne(tcs.Task(), log);
  EXPECT_FALSE(result.IsCompleted());
  tcs.SetResult(20);
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(result.IsCompleted());
  Step();
  EXPECT_EQ(log, (std::vector<std::string>{"doubled", "plus one"}));
  ASSERT_TRUE(result.IsCompleted());
  EXPECT_EQ(result.Result(), 41);
}

TEST_F(Tasks, AwaitingACompletedTaskDoesNotSuspend) {
  TaskCompletionSource<int> tcs(scheduler);
  tcs.SetResult(3);
  // No Step follows: with a completed task the routine runs to its end inside Start.
  scheduler.Start(AwaitValue(tcs.Task(), log));
  scheduler.Start(AwaitValue(Immediate(4), log));  // an eager coroutine that never suspended
  EXPECT_EQ(log, (std::vector<std::string>{"got 3", "got 4"}));
}

Task<int> FailsAfter(Task<int> input) {
  co_await input;
  throw std::runtime_error("load failed");
}

Routine CatchAll(Task<int> task, std::vector<std::string>& log) {
  try {
    co_await task;
  } catch (const std::exception& e) {
    log.push_back(std::string("caught ") + e.what());
  }
}

TEST_F(Tasks, AFailurePropagatesThroughEveryAwait) {
  TaskCompletionSource<int> tcs(scheduler);
  // The failure starts in FailsAfter and crosses Doubled and PlusOne, whose log lines after the
  // await are skipped, before CatchAll handles it. One Step is enough for all of these hops.
  scheduler.Start(CatchAll(PlusOne(FailsAfter(tcs.Task()), log), log));
  tcs.SetResult(1);
  Step();
  EXPECT_EQ(log, (std::vector<std::string>{"caught load failed"}));
  EXPECT_TRUE(errors.empty());
}

TEST_F(Tasks, ATaskReportsItsOutcome) {
  TaskCompletionSource<int> tcs(scheduler);
  Task<int> task = tcs.Task();
  EXPECT_FALSE(task.IsCompleted());
  // Reading too early is a misuse and throws logic_error; once the task has failed, Result throws
  // the stored exception, here a runtime_error. Neither type derives from the other, so the two
  // checks cannot be confused.
  EXPECT_THROW(task.Result(), std::logic_error);
  tcs.SetException(Failure("broken"));
  EXPECT_TRUE(task.IsCompleted());
  EXPECT_TRUE(task.IsFaulted());
  EXPECT_EQ(MessageOf(task.GetException()), "broken");
  EXPECT_THROW(task.Result(), std::runtime_error);

  Task<int> empty;
  EXPECT_FALSE(empty.IsValid());
  EXPECT_THROW(empty.Result(), std::logic_error);
}

TEST_F(Tasks, ACompletionSourceCompletesOnce) {
  TaskCompletionSource<bool> tcs(scheduler);
  TaskCompletionSource<bool> copy = tcs;  // copies share the task
  EXPECT_TRUE(copy.TrySetResult(true));
  EXPECT_FALSE(tcs.TrySetResult(false));
  EXPECT_FALSE(tcs.TrySetException(Failure("late")));
  EXPECT_THROW(tcs.SetResult(false), std::logic_error);
  EXPECT_TRUE(tcs.Task().Result());
}

TEST_F(Tasks, ASecondAwaiterOfAPendingTaskIsRefused) {
  TaskCompletionSource<int> tcs(scheduler);
  scheduler.Start(AwaitValue(tcs.Task(), log));
  // This routine fails inside Start, at its await, and ends with an error line. The first awaiter
  // keeps its place and still gets the value.
  scheduler.Start(AwaitValue(tcs.Task(), log));
  EXPECT_EQ(errors, (std::vector<std::string>{"a task can be awaited by one awaiter only"}));
  tcs.SetResult(1);
  Step();
  EXPECT_EQ(log, (std::vector<std::string>{"got 1"}));
}

TEST_F(Tasks, AStoppedRoutineIsNotResumedByItsTask) {
  int owner = 0;
  // Three orders of stopping and completing follow: stopped with the continuation already queued,
  // stopped before the result is set, and the owner expiring after the result is set. The single
  // Step at the end drains whatever was queued, and a wrongly resumed routine would show up in the
  // log as "got" and its number.
  TaskCompletionSource<int> postedFirst(scheduler);
  scheduler.Start(AwaitValue(postedFirst.Task(), log), &owner);
  postedFirst.SetResult(1);  // the continuation is already queued
  scheduler.StopAll(&owner);

  TaskCompletionSource<int> stoppedFirst(scheduler);
  scheduler.Start(AwaitValue(stoppedFirst.Task(), log), &owner);
  scheduler.StopAll(&owner);
  stoppedFirst.SetResult(2);

  auto alive = std::make_shared<int>(0);
  TaskCompletionSource<int> ownerDied(scheduler);
  scheduler.Start(AwaitValue(ownerDied.Task(), log), nullptr, alive);
  ownerDied.SetResult(3);
  alive.reset();

  Step();
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(errors.empty());
}

TEST_F(Tasks, WhenAllCompletesOnlyWhenEveryTaskHas) {
  TaskCompletionSource<void> game(scheduler);
  TaskCompletionSource<void> ui(scheduler);
  Task<void> both = WhenAll(game.Task(), ui.Task());
  game.SetResult();
  Step();
  EXPECT_FALSE(both.IsCompleted());
  ui.SetResult();
  Step();
  EXPECT_TRUE(both.IsCompleted());
  EXPECT_FALSE(both.IsFaulted());

  TaskCompletionSource<int> first(scheduler);
  TaskCompletionSource<int> second(scheduler);
  std::vector<Task<int>> inputs;
  inputs.push_back(first.Task());
  inputs.push_back(second.Task());
  Task<std::vector<int>> values = WhenAll(std::move(inputs));
  // Completed in reverse on purpose: the values must come out in input order, not in order of
  // completion.
  second.SetResult(2);
  first.SetResult(1);
  Step();
  ASSERT_TRUE(values.IsCompleted());
  EXPECT_EQ(values.Result(), (std::vector<int>{1, 2}));

  EXPECT_TRUE(WhenAll(std::vector<Task<void>>{}).IsCompleted());
}

TEST_F(Tasks, WhenAllFaultsWithTheFirstFailureOnceAllHaveCompleted) {
  TaskCompletionSource<void> a(scheduler);
  TaskCompletionSource<void> b(scheduler);
  Task<void> both = WhenAll(a.Task(), b.Task());
  // The second argument fails first. The join keeps that failure but stays pending until `a` is
  // done, and the later failure of `a` does not replace it.
  b.SetException(Failure("b failed"));
  Step();
  EXPECT_FALSE(both.IsCompleted());
  a.SetException(Failure("a failed"));
  Step();
  ASSERT_TRUE(both.IsFaulted());
  EXPECT_EQ(MessageOf(both.GetException()), "b failed");

  // Inputs that have already failed: the first in argument order, at once.
  TaskCompletionSource<void> c(scheduler);
  TaskCompletionSource<void> d(scheduler);
  d.SetException(Failure("d failed"));
  c.SetException(Failure("c failed"));
  Task<void> done = WhenAll(c.Task(), d.Task());
  ASSERT_TRUE(done.IsFaulted());
  EXPECT_EQ(MessageOf(done.GetException()), "c failed");
}

// Drives a bar to 90 %, loads two scenes side by side, then drives it to 100 %.
Routine LoadScenes(Task<void> game, Task<void> ui, std::vector<std::string>& log) {
  log.push_back("90%");
  co_await WhenAll(std::move(game), std::move(ui));
  log.push_back("100%");
}

TEST_F(Tasks, AFailedLoadStopsTheLoadingRoutineAndReachesTheLog) {
  TaskCompletionSource<void> game(scheduler);
  TaskCompletionSource<void> ui(scheduler);
  scheduler.Start(LoadScenes(game.Task(), ui.Task(), log));
  // The join still waits for `game`, then throws inside LoadScenes, which does not catch it. So
  // "100%" is never logged and the scheduler reports the failure.
  ui.SetException(Failure("scene Ui could not be loaded"));
  game.SetResult();
  Step();
  EXPECT_EQ(log, (std::vector<std::string>{"90%"}));
  EXPECT_EQ(errors, (std::vector<std::string>{"scene Ui could not be loaded"}));
}

Task<void> FailsLater(RoutineScheduler& scheduler) {
  co_await scheduler.Delay(0.1f);
  throw std::runtime_error("forgotten failure");
}

Task<void> FailsAtOnce() {
  throw std::runtime_error("failed at once");
  // Unreachable, but it makes this function a coroutine. Without it the exception would leave the
  // call itself instead of being stored in the returned task.
  co_return;
}

TEST_F(Tasks, ForgetWritesAnEscapingExceptionAsAnErrorLine) {
  scheduler.Forget(FailsLater(scheduler));
  scheduler.Forget(FailsAtOnce());
  scheduler.Forget(Immediate(1));
  // A task that has already failed is reported inside Forget, without a Tick. The delayed one is
  // still pending, and the successful one writes nothing.
  EXPECT_EQ(errors, (std::vector<std::string>{"failed at once"}));
  Step(0.1f);
  EXPECT_EQ(errors, (std::vector<std::string>{"failed at once", "forgotten failure"}));

  // Nothing but Forget holds this join; it is kept until it completes.
  TaskCompletionSource<void> tcs(scheduler);
  scheduler.Forget(WhenAll(tcs.Task()));
  tcs.SetException(Failure("join failed"));
  Step();
  EXPECT_EQ(errors.back(), "join failed");
  EXPECT_EQ(errors.size(), 3u);
}

enum class Clock { Scaled, ScaledMs, Realtime, NextFrame };

struct DelayCase {
  Clock clock;
  float seconds;
  float scaledDt;
  float unscaledDt;
  int completedAt;  // Tick number; -1 = at once, 0 = not within ten Ticks
};

TEST_F(Tasks, DelayFollowsGameTimeAndDelayRealtimeWallTime) {
  const DelayCase cases[] = {
      {Clock::Scaled, 0.5f, 0.2f, 0.2f, 3},    {Clock::ScaledMs, 1.0f, 0.25f, 0.25f, 4},
      {Clock::ScaledMs, 1.0f, 0.0f, 0.25f, 0},  // time scale 0
      {Clock::Realtime, 0.5f, 0.0f, 0.2f, 3},  {Clock::Scaled, 0.0f, 0.2f, 0.2f, -1},
      {Clock::NextFrame, 0.0f, 0.2f, 0.2f, 1},
  };
  for (const DelayCase& c : cases) {
    Task<void> task;
    switch (c.clock) {
      case Clock::Scaled:
        task = scheduler.Delay(c.seconds);
        break;
      case Clock::ScaledMs:
        task = scheduler.DelayMs(static_cast<int>(c.seconds * 1000.0f));
        break;
      case Clock::Realtime:
        task = scheduler.DelayRealtime(c.seconds);
        break;
      case Clock::NextFrame:
        task = scheduler.Yield();
        break;
    }
    // A task completed before any Tick gets -1, which also keeps the loop below from running; 0
    // remains if ten Ticks pass without completion.
    int completedAt = task.IsCompleted() ? -1 : 0;
    for (int i = 1; i <= 10 && completedAt == 0; ++i) {
      scheduler.Tick(c.scaledDt, c.unscaledDt);
      if (task.IsCompleted()) completedAt = i;
    }
    EXPECT_EQ(completedAt, c.completedAt)
        << "clock " << static_cast<int>(c.clock) << " seconds " << c.seconds;
  }
}

// Polls once per frame until the load reports 0.9, as an asynchronous scene load does.
Task<void> PollUntilLoaded(RoutineScheduler& scheduler, const float& progress, std::vector<int>& polls,
                           const int& tick) {
  while (progress < 0.9f) {
    polls.push_back(tick);
    co_await scheduler.Yield();
  }
}

TEST_F(Tasks, YieldResumesATaskCoroutineOncePerFrame) {
  float progress = 0.0f;
  std::vector<int> polls;
  Task<void> load = PollUntilLoaded(scheduler, progress, polls, tick);
  for (int i = 0; i < 3; ++i) {
    // Raised before the Step, so the polls in ticks 1 to 3 see 0.25, 0.5 and 0.75 and go on
    // waiting; the one at tick 0 ran inside the call above. In tick 4 the value is 0.9f, no longer
    // below the limit, and the loop ends without another entry.
    progress += 0.25f;
    Step();
  }
  progress = 0.9f;
  Step();
  EXPECT_EQ(polls, (std::vector<int>{0, 1, 2, 3}));
  EXPECT_TRUE(load.IsCompleted());
}

Task<int> Stuck(Task<int> never, int& destroyed) {
  FrameProbe probe(destroyed);
  co_return co_await never;
}

Task<void> Sleeps(RoutineScheduler& scheduler, int& destroyed) {
  FrameProbe probe(destroyed);
  co_await scheduler.Delay(100.0f);
}

TEST(TaskShutdown, DestroyingTheSchedulerFreesTaskCoroutinesStillSuspended) {
  int destroyed = 0;
  std::optional<TaskCompletionSource<int>> tcs;
  Task<int> outer;
  {
    RoutineScheduler scheduler([](std::string_view) {});
    tcs.emplace(scheduler);
    // Two nested frames wait for a result that does not come, and the forgotten one sleeps for 100
    // s, far beyond the single Tick of 0.1 s. All three are suspended when the scheduler goes. The
    // source and `outer` are declared outside the block so that they outlive it.
    outer = Stuck(Stuck(tcs->Task(), destroyed), destroyed);
    scheduler.Forget(Sleeps(scheduler, destroyed));
    scheduler.Tick(0.1f, 0.1f);
  }
  EXPECT_EQ(destroyed, 3);
  EXPECT_TRUE(tcs->TrySetResult(1));  // harmless once the scheduler is gone
  // The coroutines that would have passed the value on are destroyed, so `outer` stays pending
  // although its source now has a result.
  EXPECT_FALSE(outer.IsCompleted());
}

}  // namespace
}  // namespace engine::testing
