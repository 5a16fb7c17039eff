// Component lifecycle and the frame loop: hook order, activation, fixed steps, deferred
// destruction, failing hooks, routines owned by components, platform events.
#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/async/Routine.h"
#include "engine/async/RoutineScheduler.h"
#include "tests/engine/core/CoreFixture.h"

namespace engine::testing {
namespace {

using Lifecycle = CoreTest;
using Hooks = std::vector<std::string>;

// On a live object AddComponent has already run Awake and OnEnable when the label is set, so those
// two hooks are journalled under the object's name. Where a label must cover them as well, the
// object has to be inactive when the probe is added.
Probe& AddProbe(GameObject& object, const std::string& label = "") {
  Probe& probe = object.AddComponent<Probe>();
  probe.label = label;
  return probe;
}

TEST_F(Lifecycle, HooksRunInOrderFromCreationToDestruction) {
  engine.time().SetFixedDeltaTime(1.0f);  // no fixed step in these frames
  GameObject& a = engine.CreateObject("A");
  AddProbe(a);
  EXPECT_EQ(HooksOf("A"), (Hooks{"Awake", "OnEnable"}));  // a live object wakes at once
  Step();
  Step();
  engine.Destroy(a);
  // The frame that follows still gives A a full Update and LateUpdate, because destruction takes
  // effect at its end. That is why the journal shows three updates before OnDisable.
  engine.Destroy(a);  // asking twice destroys once
  Step();
  EXPECT_EQ(HooksOf("A"), (Hooks{"Awake", "OnEnable", "Start", "Update", "LateUpdate", "Update", "LateUpdate",
                                 "Update", "LateUpdate", "OnDisable", "OnDestroy"}));
}

TEST_F(Lifecycle, InactiveObjectsSleepUntilActivatedAndWakeOnlyOnce) {
  engine.time().SetFixedDeltaTime(1.0f);  // no fixed step in these frames
  GameObject& parent = engine.CreateObject("Parent");
  parent.SetActive(false);
  GameObject& child = engine.CreateObject("Child");
  // The child's own active flag stays true; it sleeps because of its parent. The sleeper below is
  // off in its own right, and that is what keeps it asleep when the parent wakes.
  child.transform().SetParent(&parent.transform());
  GameObject& sleeper = engine.CreateObject("Sleeper");  // inactive itself under the parent
  sleeper.SetActive(false);
  sleeper.transform().SetParent(&parent.transform());
  AddProbe(parent);
  AddProbe(child);
  AddProbe(sleeper);
  Step(3);
  EXPECT_TRUE(journal.empty());

  parent.SetActive(true);
  // The parent finishes both Awake and OnEnable before the child begins, so a child can rely on
  // its parent being ready.
  EXPECT_EQ(journal, (Hooks{"Parent.Awake", "Parent.OnEnable", "Child.Awake", "Child.OnEnable"}));
  Step();
  parent.SetActive(false);
  Step();
  parent.SetActive(true);
  Step();
  // The second activation brings OnEnable but no further Awake or Start, and the frame spent
  // inactive leaves no line at all.
  EXPECT_EQ(HooksOf("Child"), (Hooks{"Awake", "OnEnable", "Start", "Update", "LateUpdate", "OnDisable",
                                     "OnEnable", "Update", "LateUpdate"}));
  EXPECT_TRUE(HooksOf("Sleeper").empty());
}

// A common start-up pattern: a view hides its own object from Awake until it is shown.
TEST_F(Lifecycle, AnObjectDeactivatedInAwakeIsNotEnabledUntilShown) {
  engine.time().SetFixedDeltaTime(1.0f);  // no fixed step in these frames
  GameObject& window = engine.CreateObject("Window");
  // Inactive from the start, so that the hook and the sibling's label are both in place before the
  // first Awake.
  window.SetActive(false);
  Probe& probe = AddProbe(window);
  probe.onHook = [](Probe& self, const std::string& hook) {
    // Record calls onHook from inside Awake, so the object goes inactive while its activation is
    // still under way. The rest of that activation must notice this and skip OnEnable and the
    // sibling.
    if (hook == "Awake") self.gameObject().SetActive(false);
  };
  AddProbe(window, "Sibling");
  window.SetActive(true);
  EXPECT_FALSE(window.activeSelf());
  Step();
  EXPECT_EQ(HooksOf("Window"), (Hooks{"Awake"}));
  EXPECT_TRUE(HooksOf("Sibling").empty());  // the object went inactive before its turn

  // The window's probe has had its Awake, so the hook does not hide the object again and OnEnable
  // follows. The sibling was passed over the first time and gets its own Awake now.
  window.SetActive(true);
  Step();
  window.SetActive(false);
  EXPECT_EQ(HooksOf("Window"), (Hooks{"Awake", "OnEnable", "Start", "Update", "LateUpdate", "OnDisable"}));
  EXPECT_EQ(HooksOf("Sibling"), (Hooks{"Awake", "OnEnable", "Start", "Update", "LateUpdate", "OnDisable"}));
}

TEST_F(Lifecycle, DisabledComponentAwakesButIsNotEnabledOrStartedUntilEnabled) {
  GameObject& a = engine.CreateObject("A");
  a.SetActive(false);
  Probe& probe = AddProbe(a);
  probe.SetEnabled(false);
  a.SetActive(true);
  Step(2);
  // Awake depends on the object being active, while OnEnable and Start also wait for the component
  // itself to be enabled.
  EXPECT_EQ(HooksOf("A"), (Hooks{"Awake"}));
  EXPECT_FALSE(probe.isActiveAndEnabled());
  probe.SetEnabled(true);
  Step();
  probe.SetEnabled(false);
  Step();
  EXPECT_EQ(HooksOf("A"), (Hooks{"Awake", "OnEnable", "Start", "Update", "LateUpdate", "OnDisable"}));
}

TEST_F(Lifecycle, ComponentAddedDuringUpdateStartsBeforeItsFirstUpdateNextFrame) {
  GameObject& a = engine.CreateObject("A");
  Probe& spawner = AddProbe(a);
  Step();
  bool spawned = false;
  spawner.onHook = [&spawned](Probe& self, const std::string& hook) {
    // The flag limits this to one spawn. Without it the next frame's Update would create a second
    // "Late" and its lines would mix with the first one's.
    if (hook != "Update" || spawned) return;
    spawned = true;
    AddProbe(self.engine().CreateObject("Late"));
  };
  Step();
  EXPECT_EQ(HooksOf("Late"), (Hooks{"Awake", "OnEnable"}));  // no LateUpdate before Start
  Step();
  EXPECT_EQ(HooksOf("Late"), (Hooks{"Awake", "OnEnable", "Start", "Update", "LateUpdate"}));
}

// The expected count is frames * frameSeconds * timeScale / fixedStep: in the first case 8 * 1/16
// * 1 / (1/8) = 4. The times are powers of two, which floats hold exactly, so rounding cannot gain
// or lose a step.
struct FixedCase {
  float frameSeconds;
  float fixedStep;
  float timeScale;
  int frames;
  int expectedFixedUpdates;
};

TEST_F(Lifecycle, FixedUpdateFollowsTheFixedStepOfScaledTime) {
  const FixedCase cases[] = {
      {1.0f / 16, 1.0f / 8, 1.0f, 8, 4},  // one step every other frame
      {1.0f / 4, 1.0f / 8, 1.0f, 4, 8},   // two steps per frame
      {1.0f / 4, 1.0f / 8, 0.5f, 4, 4},   // half speed: half the steps
      {1.0f / 4, 1.0f / 8, 0.0f, 4, 0},   // paused
  };
  for (const FixedCase& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << "frame " << c.frameSeconds << " step " << c.fixedStep << " scale " << c.timeScale);
    // A new engine for each case, so that time left over from the previous case's fixed steps
    // cannot change the count.
    Engine local(CoreAssets());
    local.time().SetFixedDeltaTime(c.fixedStep);
    local.time().SetTimeScale(c.timeScale);
    Probe& probe = AddProbe(local.CreateObject("A"));
    local.Frame(0.0f, {});  // Start, with no time passing
    // The warm-up frame has already counted one Update, so the counters restart before the
    // measured frames.
    probe.updates = probe.fixedUpdates = 0;
    for (int i = 0; i < c.frames; ++i) local.Frame(c.frameSeconds, {});
    EXPECT_EQ(probe.fixedUpdates, c.expectedFixedUpdates);
    // Updates follow the number of frames and not the time, even with a time scale of zero.
    EXPECT_EQ(probe.updates, c.frames);
  }
}

TEST_F(Lifecycle, FrameTimeIsScaledAndClampedAfterAStall) {
  engine.time().SetTimeScale(0.5f);
  engine.Frame(0.25f, {});
  // The scale applies to deltaTime alone: 0.25 s at half speed gives 0.125, while the unscaled
  // time keeps 0.25.
  EXPECT_FLOAT_EQ(engine.time().deltaTime(), 0.125f);
  EXPECT_FLOAT_EQ(engine.time().unscaledDeltaTime(), 0.25f);
  engine.Frame(10.0f, {});
  EXPECT_FLOAT_EQ(engine.time().unscaledDeltaTime(), engine.time().maximumDeltaTime());
  // Two frames have run, so the first one had index 0.
  EXPECT_EQ(engine.frameIndex(), 1);
}

// A frame time that is not a number of seconds must not reach the clock, the fixed steps
// or anything that runs until its time is used up: the frame runs and no time passes.
TEST_F(Lifecycle, FrameTimeThatIsNotFiniteRunsTheFrameWithNoTimePassing) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  engine.clock().StartAt(UtcClock::TimePoint(std::chrono::seconds(1'800'000'000)));
  Probe& probe = AddProbe(engine.CreateObject("A"));
  Step();
  // Both baselines are taken after an ordinary frame and compared exactly afterwards, since even a
  // tiny amount of added time would be wrong here.
  const double before = engine.time().time();
  const auto dateBefore = engine.clock().Now();
  probe.updates = probe.fixedUpdates = 0;
  // A NaN that got into a running total would stay there, as NaN plus a number is NaN, so the
  // totals are checked after all three bad frames.
  for (float bad : {nan, inf, -inf}) {
    SCOPED_TRACE(::testing::Message() << "frame time " << bad);
    engine.Frame(bad, {});
    EXPECT_EQ(engine.time().deltaTime(), 0.0f);
    EXPECT_EQ(engine.time().unscaledDeltaTime(), 0.0f);
  }
  EXPECT_EQ(engine.time().time(), before);
  EXPECT_EQ(engine.clock().Now(), dateBefore);
  // One Update for each bad value: the frame itself is not skipped.
  EXPECT_EQ(probe.updates, 3);
  EXPECT_EQ(probe.fixedUpdates, 0);
  Step(1, 0.1f);  // and the next real frame is counted as usual
  EXPECT_NEAR(engine.time().time(), before + 0.1, 1e-6);
  // The fixed step is not set in this test, so the count of five rests on the engine's default. It
  // also shows that the bad frames left no backlog of steps and did not stop the stepping.
  EXPECT_EQ(probe.fixedUpdates, 5);
}

// The time keeper on its own: nan and negative times are no time, infinity is the longest
// frame, and a scale that is not a number stops time.
TEST(Time, BeginFrameNeverKeepsATimeThatIsNotFinite) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    float seconds;
    float expected;
  };
  // One Time serves all cases in turn, so its total also shows what the bad values added.
  Time time;
  const Case cases[] = {
      {nan, 0.0f}, {-inf, 0.0f}, {-1.0f, 0.0f}, {inf, time.maximumDeltaTime()}, {0.1f, 0.1f}};
  for (const Case& c : cases) {
    time.BeginFrame(c.seconds);
    EXPECT_EQ(time.unscaledDeltaTime(), c.expected) << c.seconds;
  }
  // Three of the five cases count as zero, which leaves the longest frame and 0.1 s in the total.
  EXPECT_NEAR(time.time(), time.maximumDeltaTime() + 0.1, 1e-6);
  time.SetTimeScale(nan);
  EXPECT_EQ(time.timeScale(), 0.0f);
  // The scale has become 0, so a real frame of 0.1 s gives a delta of 0; multiplying by NaN would
  // have given NaN.
  time.BeginFrame(0.1f);
  EXPECT_EQ(time.deltaTime(), 0.0f);
}

// The text is taken by value because the coroutine keeps its parameters in its own frame. A
// reference to the caller's temporary would dangle after the first co_await. The loop has no end,
// so the routine runs until it is destroyed.
Routine RecordEachFrame(std::string line) {
  for (;;) {
    journal.push_back(line);
    co_await NextFrame{};
  }
}

TEST_F(Lifecycle, OneFrameRunsItsPhasesInTheDesignedOrder) {
  // The step is as long as the measured frame, so exactly one FixedUpdate falls into it.
  engine.time().SetFixedDeltaTime(1.0f / 8);
  Probe& probe = AddProbe(engine.CreateObject("A"));
  // Gets Start out of the way without passing any time, so it does not appear in the order checked
  // below.
  engine.Frame(0.0f, {});
  // The routine runs up to its first co_await at once and writes a line. Clearing the journal
  // before the measured frame removes that line together with the start-up hooks.
  probe.StartRoutine(RecordEachFrame("routine"));
  engine.onFixedTick.Add([] { journal.push_back("phase.FixedTick"); });
  engine.onTick.Add([] { journal.push_back("phase.Tick"); });
  engine.onTweens.Add([] { journal.push_back("phase.Tweens"); });
  engine.onAnimators.Add([] { journal.push_back("phase.Animators"); });
  engine.onLateTick.Add([] { journal.push_back("phase.LateTick"); });
  engine.onRender.Add([] { journal.push_back("phase.Render"); });
  journal.clear();
  engine.Frame(1.0f / 8, {});
  EXPECT_EQ(journal,
            (Hooks{"A.FixedUpdate", "phase.FixedTick", "A.Update", "phase.Tick", "routine", "phase.Tweens",
                   "phase.Animators", "A.LateUpdate", "phase.LateTick", "phase.Render"}));
}

TEST_F(Lifecycle, DestroyWaitsForTheEndOfTheFrameAndTakesChildrenFirst) {
  GameObject& killer = engine.CreateObject("Killer");
  GameObject& victim = engine.CreateObject("Victim");
  GameObject& child = engine.CreateObject("Child");
  child.transform().SetParent(&victim.transform());
  AddProbe(killer).onHook = [&victim](Probe& self, const std::string& hook) {
    // The victim is captured by reference and is gone after this frame. The test runs a single
    // frame, so no later Update passes the dangling reference to Destroy.
    if (hook == "Update") self.engine().Destroy(victim);
  };
  AddProbe(victim);
  AddProbe(child);
  // Expires when the object is freed, which lets the test ask whether the victim is gone without
  // touching it.
  std::weak_ptr<const void> victimAlive = victim.LifetimeToken();
  Step();  // killer's Update comes first, yet the victim runs its whole frame
  EXPECT_TRUE(victimAlive.expired());
  EXPECT_EQ(LinesWith({"Update", "LateUpdate", "OnDestroy"}),
            (Hooks{"Killer.Update", "Victim.Update", "Child.Update", "Killer.LateUpdate", "Victim.LateUpdate",
                   "Child.LateUpdate", "Child.OnDestroy", "Victim.OnDestroy"}));
  EXPECT_EQ(killer.transform().childCount(), 0);
  // Killer is the one root left: the child went with its parent and was not moved up to the root
  // level.
  EXPECT_EQ(engine.scenes().persistentScene().rootObjects().size(), 1u);
}

struct DelayCase {
  float delay;
  float timeScale;
  int expectedFrames;  // frames of 0.25 s until the object is gone
};

TEST_F(Lifecycle, DestroyWithADelayCountsScaledSeconds) {
  // At scale 0.5 a frame of 0.25 s counts as 0.125 s, so a delay of 0.5 takes 4 frames, against 2
  // at full speed. A negative delay acts like none, and the object goes at the end of the first
  // frame.
  const DelayCase cases[] = {{0.0f, 1.0f, 1}, {0.5f, 1.0f, 2}, {0.5f, 0.5f, 4}, {-1.0f, 1.0f, 1}};
  for (const DelayCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "delay " << c.delay << " scale " << c.timeScale);
    engine.time().SetTimeScale(c.timeScale);
    GameObject& doomed = engine.CreateObject("Doomed");
    std::weak_ptr<const void> alive = doomed.LifetimeToken();
    engine.Destroy(doomed, c.delay);
    int frames = 0;
    // The limit of ten frames turns an object that is never destroyed into a failed comparison
    // instead of an endless loop.
    while (!alive.expired() && frames < 10) {
      engine.Frame(0.25f, {});
      ++frames;
    }
    EXPECT_EQ(frames, c.expectedFrames);
  }
}

TEST_F(Lifecycle, AThrowingHookIsAnErrorLineAndEveryoneElseGoesOn) {
  GameObject& a = engine.CreateObject("A");
  Probe& failing = AddProbe(a);
  failing.failIn = "Update";
  Probe& other = AddProbe(engine.CreateObject("B"));
  engine.onTick.Add([] { throw std::runtime_error("tick listener broke"); });
  Step(2);
  // The line names the component type, the hook, the object and the exception's text. There is one
  // per failed call, hence two for two frames.
  EXPECT_EQ(ErrorsWith("Probe.Update on 'A': Update failed on purpose").size(), 2u);
  EXPECT_EQ(ErrorsWith("tick listener broke").size(), 2u);
  EXPECT_EQ(other.updates, 2);
  EXPECT_EQ(other.lateUpdates, 2);
  EXPECT_EQ(failing.lateUpdates, 2);
  // Probe raises the counter before Record throws, so a call that fails is counted too.
  EXPECT_EQ(failing.updates, 2);  // it keeps being called
}

// Counts its resumes; `ended` turns true when its frame is destroyed.
struct EndFlag {
  // Points at a variable of the test, which must outlive the routine because the destructor writes
  // to it.
  bool* ended;
  ~EndFlag() { *ended = true; }
};
Routine CountResumes(int& resumes, bool& ended) {
  // Lives in the coroutine's frame. As the loop below has no exit, the destructor runs when the
  // scheduler or an owner destroys the suspended routine.
  EndFlag flag{&ended};
  for (;;) {
    ++resumes;
    co_await NextFrame{};
  }
}

TEST_F(Lifecycle, RoutinesStopWhenTheirOwnerStopsBeingLive) {
  enum class Stop { Deactivate, DeactivateParent, Disable, Destroy };
  for (Stop stop : {Stop::Deactivate, Stop::DeactivateParent, Stop::Disable, Stop::Destroy}) {
    SCOPED_TRACE(static_cast<int>(stop));
    GameObject& parent = engine.CreateObject("Parent");
    GameObject& object = engine.CreateObject("Runner");
    object.transform().SetParent(&parent.transform());
    Probe& probe = AddProbe(object);
    int resumes = 0;
    bool ended = false;
    RoutineHandle handle = probe.StartRoutine(CountResumes(resumes, ended));
    Step(2);
    // One run inside StartRoutine and one in each of the two frames.
    EXPECT_EQ(resumes, 3);
    switch (stop) {
      case Stop::Deactivate:
        object.SetActive(false);
        break;
      case Stop::DeactivateParent:
        parent.SetActive(false);
        break;
      case Stop::Disable:
        probe.SetEnabled(false);
        break;
      case Stop::Destroy:
        engine.Destroy(object);
        break;
    }
    Step(2);
    EXPECT_TRUE(ended);
    // A destroyed owner is still live for the rest of the next frame, so the routine gets one more
    // resume, 3 + 1 = 4. The other three ways stop it at once.
    EXPECT_EQ(resumes, stop == Stop::Destroy ? 4 : 3);  // destruction waits for the end of the frame
    if (stop != Stop::Destroy) {                        // coming back does not bring the routine back
      // All three switches are turned back on whichever one was used, so the component is live
      // again in each case. After Destroy the object no longer exists and must not be touched.
      object.SetActive(true);
      parent.SetActive(true);
      probe.SetEnabled(true);
      Step(2);
      EXPECT_EQ(resumes, 3);
    }
    // Takes the runner along as its child, so that each case begins with fresh objects. In the
    // Destroy case the runner has already gone.
    engine.Destroy(parent);
    Step();
  }
}

TEST_F(Lifecycle, ARoutineCannotStartOnAnInactiveComponent) {
  GameObject& a = engine.CreateObject("Idle");
  Probe& probe = AddProbe(a);
  a.SetActive(false);
  int resumes = 0;
  bool ended = false;
  RoutineHandle handle = probe.StartRoutine(CountResumes(resumes, ended));
  Step();
  // Zero means that not even the part before the first co_await ran. The refusal is logged and
  // does not throw at the caller.
  EXPECT_EQ(resumes, 0);
  EXPECT_EQ(ErrorsWith("Routine couldn't be started because 'Idle' is inactive").size(), 1u);
}

TEST_F(Lifecycle, PlatformEventsReachInputAndComponentsBeforeUpdate) {
  // The defaults are values that the first frame's events must replace, so input that did not
  // arrive is told apart from input that was read.
  struct Seen {
    int touches = -1;
    glm::vec2 position{-1.0f};
    bool keyDown = false;
    bool keyHeld = false;
    bool mouseDown = false;
  };
  std::vector<Seen> seen;
  Probe& watcher = AddProbe(engine.CreateObject("Watcher"));
  // Input is copied inside Update, which shows what a component sees in the same frame the events
  // were handed in.
  watcher.onHook = [&seen](Probe& self, const std::string& hook) {
    if (hook != "Update") return;
    Input& in = self.engine().input();
    seen.push_back({in.touchCount(), in.mousePosition(), in.GetKeyDown(KeySpace), in.GetKey(KeySpace),
                    in.GetMouseButtonDown(0)});
  };
  GameObject& sleeper = engine.CreateObject("Sleeper");
  AddProbe(sleeper);
  // The probe was live for a moment, so its journal holds Awake, OnEnable and OnDisable, but no
  // focus or pause line from the frames that follow.
  sleeper.SetActive(false);
  std::vector<bool> focusEvents;
  engine.onApplicationFocus.Add([&focusEvents](bool focus) { focusEvents.push_back(focus); });

  PlatformEvent down;
  down.kind = PlatformEvent::Kind::PointerDown;
  down.position = {10.0f, 20.0f};
  PlatformEvent key;
  key.kind = PlatformEvent::Kind::KeyDown;
  key.key = KeySpace;
  PlatformEvent unfocus;
  unfocus.kind = PlatformEvent::Kind::Focus;
  unfocus.flag = false;
  PlatformEvent pause;
  pause.kind = PlatformEvent::Kind::Pause;
  pause.flag = true;
  engine.Frame(1.0f / 60, {down, key, unfocus, pause});
  engine.Frame(1.0f / 60, {});

  // Two entries also show that the pause event by itself does not stop Update in either frame.
  ASSERT_EQ(seen.size(), 2u);
  // A single pointer press counts both as one touch and, further down, as mouse button 0 going
  // down.
  EXPECT_EQ(seen[0].touches, 1);
  EXPECT_EQ(seen[0].position, glm::vec2(10.0f, 20.0f));
  EXPECT_TRUE(seen[0].keyDown);
  EXPECT_TRUE(seen[0].mouseDown);
  EXPECT_FALSE(seen[1].keyDown);  // "went down" holds for one frame only
  // No key-up event was sent, so the key remains held in the second frame.
  EXPECT_TRUE(seen[1].keyHeld);
  EXPECT_FALSE(seen[1].mouseDown);
  EXPECT_EQ(focusEvents, (std::vector<bool>{false}));
  // Start comes last: the component was awake but not yet started when the events were delivered,
  // so its focus and pause hooks must not depend on what Start sets up.
  EXPECT_EQ(LinesWith({"Unfocus", "Pause", "Start"}),
            (Hooks{"Watcher.Unfocus", "Watcher.Pause", "Watcher.Start"}));
  EXPECT_EQ(HooksOf("Sleeper"), (Hooks{"Awake", "OnEnable", "OnDisable"}));  // inactive objects hear nothing

  PlatformEvent quit;
  quit.kind = PlatformEvent::Kind::Quit;
  EXPECT_FALSE(engine.quitRequested());
  // The quit event sets a flag for the caller's loop to read.
  engine.Frame(1.0f / 60, {quit});
  EXPECT_TRUE(engine.quitRequested());
}

TEST_F(Lifecycle, ShutdownDestroysEverythingOnceAndStopsTheFrame) {
  GameObject& a = engine.CreateObject("A");
  AddProbe(a);
  Step();
  engine.Shutdown();
  // The second call must find nothing left to do, and the frame after it must run no hooks.
  // Otherwise OnDisable, OnDestroy or a second Update would appear in the journal.
  engine.Shutdown();
  Step();
  EXPECT_EQ(HooksOf("A"),
            (Hooks{"Awake", "OnEnable", "Start", "Update", "LateUpdate", "OnDisable", "OnDestroy"}));
  EXPECT_EQ(Probe::alive, 0);
}

}  // namespace
}  // namespace engine::testing
