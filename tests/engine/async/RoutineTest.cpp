/*
 * Drives coroutines through a RoutineScheduler by hand and checks in which Tick their parts run.
 * Start runs a routine up to its first suspension; Step then raises the fixture's `tick` and calls
 * Tick, so a routine that reads `tick` by reference records when it was resumed. FrameProbe locals
 * count destroyed frames, which shows whether a stop frees a frame at once. The fixture's
 * scheduler outlives the locals of a test, so a frame still suspended when the test returns must
 * not touch those locals in its destructors.
 */
#include "engine/async/Routine.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/async/RoutineScheduler.h"
#include "tests/engine/async/AsyncFixture.h"

namespace engine::testing {
namespace {

using Routines = AsyncTest;

// Records the Tick number at each resume.
Routine CountFrames(std::vector<int>& seen, const int& tick, int resumes) {
  for (int i = 0; i < resumes; ++i) {
    seen.push_back(tick);
    co_await NextFrame{};
  }
  // This entry follows the last wait, so `resumes` waits leave `resumes` + 1 entries.
  seen.push_back(tick);
}

TEST_F(Routines, NextFrameResumesExactlyOneTickLater) {
  std::vector<int> seen;
  scheduler.Start(CountFrames(seen, tick, 3));
  EXPECT_EQ(seen, (std::vector<int>{0}));  // the first part runs inside Start
  Step();
  Step();
  Step();
  // The three waits end in ticks 1 to 3; a fourth Step shows that the finished routine is not
  // resumed again.
  Step();
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3}));
}

Routine StartOther(RoutineScheduler& scheduler, std::vector<int>& seen, const int& tick) {
  co_await NextFrame{};
  // Runs in the pass of tick 1, so CountFrames records 1 inside this Start. Its own wait must not
  // be met by that same pass, or 1 would appear twice.
  scheduler.Start(CountFrames(seen, tick, 1));
}

TEST_F(Routines, ARoutineStartedDuringTheRoutinesPhaseRunsAtOnceAndResumesNextTick) {
  std::vector<int> seen;
  scheduler.Start(StartOther(scheduler, seen, tick));
  Step();
  EXPECT_EQ(seen, (std::vector<int>{1}));
  Step();
  EXPECT_EQ(seen, (std::vector<int>{1, 2}));
}

enum class WaitFor { Scaled, Realtime };

Routine WaitThenMark(WaitFor kind, float seconds, int& resumedAt, const int& tick) {
  if (kind == WaitFor::Scaled) {
    co_await Seconds{seconds};
  } else {
    co_await SecondsRealtime{seconds};
  }
  resumedAt = tick;
}

struct TimingCase {
  WaitFor kind;
  float seconds;
  float scaledDt;
  float unscaledDt;
  int resumedAt;  // Tick number; 0 = not within ten Ticks
};

TEST_F(Routines, SecondsCountScaledTimeAndSecondsRealtimeUnscaledTime) {
  const TimingCase cases[] = {
      {WaitFor::Scaled, 0.5f, 0.2f, 0.2f, 3},    // 0.2, 0.4, 0.6
      {WaitFor::Scaled, 0.6f, 0.2f, 0.2f, 3},    // reached exactly
      {WaitFor::Scaled, 0.0f, 0.2f, 0.2f, 1},    // no time still waits for the next frame
      {WaitFor::Scaled, 0.5f, 0.0f, 0.2f, 0},    // time scale 0: never
      {WaitFor::Realtime, 0.5f, 0.0f, 0.2f, 3},  // time scale 0 does not matter
      {WaitFor::Realtime, 0.5f, 0.2f, 0.0f, 0},
  };
  for (const TimingCase& c : cases) {
    int resumedAt = 0;
    int localTick = 0;
    RoutineScheduler local([this](std::string_view line) { errors.emplace_back(line); });
    local.Start(WaitThenMark(c.kind, c.seconds, resumedAt, localTick));
    // The routine reads the loop variable by reference, so it stores the number of the Tick that
    // is running. Counting starts at 1 because a `resumedAt` of 0 means that the wait has not
    // ended.
    for (localTick = 1; localTick <= 10 && resumedAt == 0; ++localTick) local.Tick(c.scaledDt, c.unscaledDt);
    EXPECT_EQ(resumedAt, c.resumedAt) << "seconds " << c.seconds << " scaled dt " << c.scaledDt;
  }
}

TEST_F(Routines, WaitsBegunAfterBeginFrameSkipThatFramesTick) {
  std::vector<int> seen;
  int resumedAt = 0;
  scheduler.BeginFrame();  // frame 1: Update starts the routines
  scheduler.Start(CountFrames(seen, tick, 1));
  scheduler.Start(WaitThenMark(WaitFor::Scaled, 0.5f, resumedAt, tick));
  // Tick 1 does not count for waits begun after its BeginFrame. Ticks 2, 3 and 4 then add up to
  // 0.2, 0.4 and 0.6 s, so the wait for 0.5 s ends in tick 4.
  for (int i = 0; i < 4; ++i) {
    if (i > 0) scheduler.BeginFrame();
    Step(0.2f);
  }
  EXPECT_EQ(seen, (std::vector<int>{0, 2}));
  EXPECT_EQ(resumedAt, 4);  // frame 1's 0.2 s had passed before the wait began
}

Routine WaitForFlag(bool isUntil, const bool& flag, std::vector<std::string>& log) {
  if (isUntil) {
    co_await WaitUntil([&flag] { return flag; });
  } else {
    // Negated so that both branches wait for `flag` to become true and the test can expect the
    // same log from either.
    co_await WaitWhile([&flag] { return !flag; });
  }
  log.push_back("done");
}

TEST_F(Routines, WaitUntilAndWaitWhileCheckAtOnceThenEveryFrame) {
  for (bool isUntil : {true, false}) {
    log.clear();
    bool flag = true;
    scheduler.Start(WaitForFlag(isUntil, flag, log));
    EXPECT_EQ(log.size(), 1u) << "an already met condition does not suspend";

    flag = false;
    scheduler.Start(WaitForFlag(isUntil, flag, log));
    Step();
    Step();
    EXPECT_EQ(log.size(), 1u);
    flag = true;
    Step();
    EXPECT_EQ(log.size(), 2u);
  }
}

Routine Forever(int& destroyed, int& resumes) {
  // The loop has no way out, so this probe counts only when the suspended frame is destroyed from
  // outside.
  FrameProbe probe(destroyed);
  for (;;) {
    co_await NextFrame{};
    ++resumes;
  }
}

TEST_F(Routines, StopAllDestroysTheFramesOfThatOwnerOnly) {
  int ownerA = 0;
  int ownerB = 0;
  int resumesA = 0;
  int resumesB = 0;
  scheduler.Start(Forever(destroyed, resumesA), &ownerA);
  scheduler.Start(Forever(destroyed, resumesA), &ownerA);
  scheduler.Start(Forever(destroyed, resumesB), &ownerB);
  Step();
  scheduler.StopAll(&ownerA);
  EXPECT_EQ(destroyed, 2);  // at once, not at the next Tick
  Step();
  // Both routines of ownerA resumed once before the stop, while ownerB's single routine resumed in
  // both Steps.
  EXPECT_EQ(resumesA, 2);
  EXPECT_EQ(resumesB, 2);
  EXPECT_TRUE(errors.empty());
}

TEST_F(Routines, ARoutineWhoseOwnerDiedIsStoppedSilently) {
  auto alive = std::make_shared<int>(0);
  int resumes = 0;
  RoutineHandle handle = scheduler.Start(Forever(destroyed, resumes), alive.get(), alive);
  Step();
  alive.reset();
  Step();
  EXPECT_EQ(resumes, 1);
  EXPECT_EQ(destroyed, 1);
  EXPECT_FALSE(handle.IsRunning());

  RoutineHandle late = scheduler.Start(Forever(destroyed, resumes), nullptr, std::weak_ptr<const void>());
  EXPECT_FALSE(late.IsRunning());  // an owner already gone: the routine never starts
  // The refused routine's body never began, so its FrameProbe was never constructed and the count
  // stays at 1.
  EXPECT_EQ(destroyed, 1);
  EXPECT_TRUE(errors.empty());
}

struct SelfStop {
  RoutineScheduler* scheduler = nullptr;
  RoutineHandle handle;
  std::vector<std::string>* log = nullptr;
};

Routine StopsItself(SelfStop& self, int& destroyed) {
  FrameProbe probe(destroyed);
  // Start runs the first part before it returns the handle, so the routine has to suspend once
  // before `self.handle` can be read. Taking `self` by reference lets it see the later assignment.
  co_await NextFrame{};
  self.scheduler->Stop(self.handle);
  self.log->push_back("after stop");  // a routine stops at its next suspension
  co_await NextFrame{};
  self.log->push_back("never");
}

TEST_F(Routines, ARoutineThatStopsItselfEndsAtItsNextSuspension) {
  SelfStop self{&scheduler, {}, &log};
  self.handle = scheduler.Start(StopsItself(self, destroyed));
  RoutineHandle copy = self.handle;
  Step();
  EXPECT_EQ(log, (std::vector<std::string>{"after stop"}));
  EXPECT_EQ(destroyed, 1);
  EXPECT_FALSE(copy.IsRunning());
  Step();
  EXPECT_EQ(log.size(), 1u);
}

Routine Child(std::vector<std::string>& log, bool fails) {
  log.push_back("child 1");
  co_await NextFrame{};
  if (fails) throw std::runtime_error("child failed");
  log.push_back("child 2");
}

Routine Parent(std::vector<std::string>& log, bool childFails) {
  log.push_back("parent 1");
  try {
    co_await Child(log, childFails);
  } catch (const std::exception& e) {
    log.push_back(std::string("caught ") + e.what());
  }
  log.push_back("parent 2");
  co_await NextFrame{};
  log.push_back("parent 3");
}

TEST_F(Routines, ANestedRoutineRunsToCompletionThenItsParentContinues) {
  scheduler.Start(Parent(log, false));
  // Awaiting the child runs its first part at once, inside Start. When the child finishes in tick
  // 1, the parent goes on in that same tick.
  EXPECT_EQ(log, (std::vector<std::string>{"parent 1", "child 1"}));
  Step();
  EXPECT_EQ(log, (std::vector<std::string>{"parent 1", "child 1", "child 2", "parent 2"}));
  Step();
  EXPECT_EQ(log.back(), "parent 3");
}

TEST_F(Routines, ANestedRoutinesFailureIsThrownInTheParent) {
  scheduler.Start(Parent(log, true));
  Step();
  Step();
  EXPECT_EQ(log,
            (std::vector<std::string>{"parent 1", "child 1", "caught child failed", "parent 2", "parent 3"}));
  EXPECT_TRUE(errors.empty());
}

Routine FailsOnSecondFrame(int& destroyed) {
  FrameProbe probe(destroyed);
  co_await NextFrame{};
  throw std::runtime_error("routine failed");
}

Routine StopWhenNested(int& destroyed, std::vector<std::string>& log) {
  FrameProbe probe(destroyed);
  co_await FailsOnSecondFrame(destroyed);
  log.push_back("never");
}

Routine ConditionFails(int& destroyed) {
  FrameProbe probe(destroyed);
  int checks = 0;
  // The first check happens inside Start and returns false; the second, in the first Tick, throws.
  // The captured counter lives in this coroutine's frame, which stays alive while the condition is
  // being polled.
  co_await WaitUntil([&checks]() -> bool {
    if (++checks == 2) throw std::runtime_error("condition failed");
    return false;
  });
}

TEST_F(Routines, AnEscapingExceptionIsAnErrorLineAndStopsOnlyThatRoutine) {
  int resumes = 0;
  RoutineHandle failing = scheduler.Start(FailsOnSecondFrame(destroyed));
  RoutineHandle nested = scheduler.Start(StopWhenNested(destroyed, log));
  RoutineHandle condition = scheduler.Start(ConditionFails(destroyed));
  RoutineHandle other = scheduler.Start(Forever(destroyed, resumes));
  Step();
  Step();
  // All three fail in the first Tick and are reported in start order. The nested failure passes
  // through its parent uncaught and still gives a single line.
  EXPECT_EQ(errors, (std::vector<std::string>{"routine failed", "routine failed", "condition failed"}));
  EXPECT_FALSE(failing.IsRunning());
  EXPECT_FALSE(nested.IsRunning());
  EXPECT_FALSE(condition.IsRunning());
  EXPECT_TRUE(other.IsRunning());
  EXPECT_EQ(destroyed, 4);  // the plain one, both frames of the nested one, the condition's
  EXPECT_EQ(resumes, 2);
  EXPECT_TRUE(log.empty());
}

// Stops the next routine in start order and starts another one, from inside the routines pass.
struct Meddler {
  RoutineScheduler* scheduler = nullptr;
  RoutineHandle victim;
  std::vector<int>* seen = nullptr;
  const int* tick = nullptr;
};

Routine Meddle(Meddler& m) {
  co_await NextFrame{};
  m.scheduler->Stop(m.victim);
  m.scheduler->Start(CountFrames(*m.seen, *m.tick, 1));
}

Routine StartsOnDestruction(RoutineScheduler& scheduler, std::vector<int>& seen, const int& tick) {
  struct OnDestroy {
    RoutineScheduler& scheduler;
    std::vector<int>& seen;
    const int& tick;
    // Starts a routine while the scheduler is destroying this frame. `seen` must still exist at
    // that moment, so the test stops this routine before it returns.
    ~OnDestroy() { scheduler.Start(CountFrames(seen, tick, 1)); }
  } onDestroy{scheduler, seen, tick};
  for (;;) co_await NextFrame{};
}

TEST_F(Routines, RoutinesMayStartAndStopRoutinesWhileTheSchedulerWalksThem) {
  std::vector<int> seen;
  int resumes = 0;
  Meddler m{&scheduler, {}, &seen, &tick};
  // Started ahead of its victim so that the stop comes before the victim's turn in the pass. The
  // victim is assigned on the next line, which Meddle's first wait leaves time for.
  scheduler.Start(Meddle(m));
  m.victim = scheduler.Start(Forever(destroyed, resumes));
  Step();
  EXPECT_EQ(resumes, 0);  // stopped before its turn in the same pass
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(seen, (std::vector<int>{1}));
  Step();
  EXPECT_EQ(seen, (std::vector<int>{1, 2}));

  // A destructor that runs during StopAll starts a routine of its own.
  int owner = 0;
  scheduler.Start(StartsOnDestruction(scheduler, seen, tick), &owner);
  scheduler.StopAll(&owner);
  // The second 2 is written inside the destructor's Start, as `tick` is still 2. The new routine
  // has no owner, so this StopAll leaves it alone and it resumes in tick 3.
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 2}));
  Step();
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 2, 3}));
}

TEST_F(Routines, DestroyingTheSchedulerDestroysSuspendedFrames) {
  int resumes = 0;
  {
    RoutineScheduler local([](std::string_view) {});
    local.Start(Forever(destroyed, resumes));
    local.Start(StopWhenNested(destroyed, log));  // parent and nested child, both suspended
  }
  EXPECT_EQ(destroyed, 3);
}

}  // namespace
}  // namespace engine::testing
