/*
 * Follows contexts through start, ticks and teardown, and checks the order in which their objects
 * are made, called and destroyed. Test types write a line to a shared Journal at each step, and
 * the tests compare the full list, so a missing, extra or misplaced call fails them. A context has
 * to be started before it ticks, bound before it starts, and disposed after its children. The
 * remaining tests break these rules, or throw during disposal, and check what is raised or logged.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/di/Context.h"

namespace di = engine::di;

namespace Lifecycle {

// Every lifecycle call and construction/destruction, in the order they happen.
struct Journal {
  std::vector<std::string> lines;
};

// Records its whole lifecycle under `name`.
class Recorded : public di::IInitializable,
                 public di::ITickable,
                 public di::ILateTickable,
                 public di::IFixedTickable,
                 public di::IDisposable {
 public:
  Recorded(Journal& journal, std::string name) : journal_(journal), name_(std::move(name)) {
    journal_.lines.push_back(name_ + ".ctor");
  }
  // Runs after the derived part is gone, so the line comes from the name stored here and needs no
  // help from the derived class.
  ~Recorded() override { journal_.lines.push_back(name_ + ".dtor"); }
  void Initialize() override { journal_.lines.push_back(name_ + ".Initialize"); }
  void Tick() override { journal_.lines.push_back(name_ + ".Tick"); }
  void LateTick() override { journal_.lines.push_back(name_ + ".LateTick"); }
  void FixedTick() override { journal_.lines.push_back(name_ + ".FixedTick"); }
  void Dispose() override { journal_.lines.push_back(name_ + ".Dispose"); }

 private:
  // A reference, so the journal must outlive the recorded objects. The tests declare it before the
  // contexts, outside any block that ends them.
  Journal& journal_;
  std::string name_;
};

struct AppController : Recorded {
  using Deps = di::Deps<Journal>;
  explicit AppController(Journal& journal) : Recorded(journal, "App") {}
};

// Only initializable and disposable.
class DataController : public di::IInitializable, public di::IDisposable {
 public:
  using Deps = di::Deps<Journal>;
  explicit DataController(Journal& journal) : journal_(journal) { journal_.lines.push_back("Data.ctor"); }
  ~DataController() override { journal_.lines.push_back("Data.dtor"); }
  void Initialize() override { journal_.lines.push_back("Data.Initialize"); }
  void Dispose() override { journal_.lines.push_back("Data.Dispose"); }

 private:
  Journal& journal_;
};

// Bound before DataController but needs it, so it is created after it.
struct GameController : Recorded {
  using Deps = di::Deps<Journal, DataController>;
  // The DataController is not kept; naming it as a dependency is enough to have it made first.
  GameController(Journal& journal, DataController&) : Recorded(journal, "Game") {}
};

TEST(DiLifecycle, ProjectThenSceneInBindingOrderAndTeardownInReverse) {
  Journal journal;
  {
    di::Context project("Project");
    // Bound by reference, so the context does not destroy the journal. The scene context has no
    // binding of its own and finds this one through its parent.
    project.Bind<Journal>().FromInstance(journal);
    project.BindInterfacesAndSelfTo<AppController>().AsSingle();
    di::Context scene("Game", project);
    scene.BindInterfacesTo<GameController>().AsSingle();
    scene.BindInterfacesAndSelfTo<DataController>().AsSingle();

    project.Start();
    // Objects are made as they are needed but initialized in binding order. Game is bound first
    // and needs Data, so the constructors run Data, Game and the Initialize calls Game, Data.
    scene.Start();
    project.FixedTick();
    scene.FixedTick();
    project.Tick();
    scene.Tick();
    project.LateTick();
    scene.LateTick();
    // Both objects are disposed before either is destroyed, so a Dispose may still use its
    // dependencies. Each of the two rounds goes Game, Data, the reverse of the order in which they
    // were made.
    scene.Dispose();
    project.Dispose();
    // Marks the end of the explicit teardown. A line after it would mean that the context
    // destructors, run at the end of this block, had disposed or destroyed something a second
    // time.
    journal.lines.push_back("--");
  }
  const std::vector<std::string> expected = {"App.ctor",
                                             "App.Initialize",
                                             "Data.ctor",
                                             "Game.ctor",
                                             "Game.Initialize",
                                             "Data.Initialize",
                                             "App.FixedTick",
                                             "Game.FixedTick",
                                             "App.Tick",
                                             "Game.Tick",
                                             "App.LateTick",
                                             "Game.LateTick",
                                             "Game.Dispose",
                                             "Data.Dispose",
                                             "Game.dtor",
                                             "Data.dtor",
                                             "App.Dispose",
                                             "App.dtor",
                                             "--"};
  EXPECT_EQ(journal.lines, expected);
}

struct Counter {
  int made = 0;
};

// Each N is a type of its own with its own binding, and adds a different amount, so the sum tells
// which were made: 10 for the non-lazy one alone, 11 once Made<1> has joined it.
template <int N>
struct Made {
  using Deps = di::Deps<Counter>;
  explicit Made(Counter& counter) { counter.made += N; }
};

// Initializable, but bound without its interfaces.
struct PlainInitializable : di::IInitializable {
  int initialized = 0;
  void Initialize() override { ++initialized; }
};

TEST(DiLifecycle, StartMakesNonLazyAndLifecycleBindingsOnly) {
  Counter counter;
  Journal journal;
  di::Context context("Game");
  context.Bind<Counter>().FromInstance(counter);
  context.Bind<Journal>().FromInstance(journal);
  context.Bind<Made<1>>().AsSingle();             // lazy
  context.Bind<Made<10>>().AsSingle().NonLazy();  // non-lazy
  context.Bind<PlainInitializable>().AsSingle();
  context.BindInterfacesTo<DataController>().AsSingle();  // made because it is initializable

  context.Start();
  EXPECT_EQ(counter.made, 10);
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"Data.ctor", "Data.Initialize"}));
  // The object is made by this request, and Initialize is still not called: the interface was not
  // part of the binding, so the context does not treat it as initializable.
  EXPECT_EQ(context.Resolve<PlainInitializable>().initialized, 0);
  context.Resolve<Made<1>>();
  EXPECT_EQ(counter.made, 11);
}

TEST(DiLifecycle, ParentMustBeDisposedAfterItsChildren) {
  Journal journal;
  di::Context project("Project");
  project.Bind<Journal>().FromInstance(journal);
  project.BindInterfacesTo<DataController>().AsSingle();
  project.Start();
  di::Context ui("Ui", project);
  // The child has no bindings at all, yet it is enough to hold up its parent's disposal.
  ui.Start();

  try {
    project.Dispose();
    FAIL() << "expected an error";
  } catch (const di::ContextStateError& e) {
    EXPECT_STREQ(e.what(), "Cannot dispose context 'Project' before its child context 'Ui'");
  }
  // The refusal comes before anything is torn down, so the project can still be disposed in the
  // right order afterwards.
  EXPECT_FALSE(project.IsDisposed());
  ui.Dispose();
  project.Dispose();
  project.Dispose();  // a second teardown does nothing
  EXPECT_EQ(journal.lines,
            (std::vector<std::string>{"Data.ctor", "Data.Initialize", "Data.Dispose", "Data.dtor"}));
}

TEST(DiLifecycle, DestroyingAParentFirstDisposesTheChildAndLogs) {
  engine::Log::SetEchoToStderr(false);
  engine::LogCapture log;
  Journal journal;
  // Held by pointer so that the parent can be destroyed while the child still exists, which plain
  // local variables would not allow.
  auto project = std::make_unique<di::Context>("Project");
  project->Bind<Journal>().FromInstance(journal);
  auto game = std::make_unique<di::Context>("Game", *project);
  game->BindInterfacesTo<DataController>().AsSingle();
  game->Start();

  // The destructor disposes the child first and reports the wrong order in the log, where an
  // explicit Dispose would throw.
  project.reset();
  EXPECT_TRUE(game->IsDisposed());
  EXPECT_EQ(game->Parent(), nullptr);
  EXPECT_EQ(journal.lines,
            (std::vector<std::string>{"Data.ctor", "Data.Initialize", "Data.Dispose", "Data.dtor"}));
  ASSERT_EQ(log.Errors().size(), 1u);
  EXPECT_NE(log.Errors()[0].find("Context 'Project' destroyed before its child context 'Game'"),
            std::string::npos);
  // The child object still exists but is disposed, so even a type it could once reach through its
  // parent is refused.
  EXPECT_THROW(game->Resolve<Journal>(), di::ContextStateError);
  game.reset();
}

struct FailingDispose : di::IDisposable {
  void Dispose() override { throw std::runtime_error("disk full"); }
};

TEST(DiLifecycle, AFailingDisposeIsLoggedAndTheRestStillRuns) {
  engine::Log::SetEchoToStderr(false);
  engine::LogCapture log;
  Journal journal;
  {
    di::Context context("Game");
    context.Bind<Journal>().FromInstance(journal);
    context.BindInterfacesTo<FailingDispose>().AsSingle();
    context.BindInterfacesTo<DataController>().AsSingle();
    // The context is not disposed by hand: its destructor does it at the end of this block. The
    // exception from FailingDispose must be caught inside, since one leaving a destructor would
    // end the program.
    context.Start();
  }
  EXPECT_EQ(journal.lines,
            (std::vector<std::string>{"Data.ctor", "Data.Initialize", "Data.Dispose", "Data.dtor"}));
  ASSERT_EQ(log.Errors().size(), 1u);
  EXPECT_EQ(log.Errors()[0], "Dispose of 'Lifecycle::FailingDispose' in context 'Game' failed: disk full");
}

TEST(DiLifecycle, OutOfOrderUseIsAContextStateError) {
  struct Case {
    const char* what;
    // A plain function pointer, so the lambdas in the table capture nothing and work on the
    // context passed to them.
    void (*use)(di::Context&);
    const char* message;
  };
  const Case cases[] = {
      {"tick before start", [](di::Context& c) { c.Tick(); }, "Cannot tick context 'Game' before Start"},
      {"start twice",
       [](di::Context& c) {
         // The first Start has to succeed; the expected message can come only from the second.
         c.Start();
         c.Start();
       },
       "Cannot start context 'Game': it has already started"},
      {"bind after start",
       [](di::Context& c) {
         c.Start();
         // The call to Bind itself is refused, before a scope such as AsSingle is chosen.
         c.Bind<Counter>();
       },
       "Cannot bind 'Lifecycle::Counter' in context 'Game': it has already started"},
      {"resolve after dispose",
       [](di::Context& c) {
         // The type is properly bound, so the error is due to the disposal and not to a missing
         // binding.
         c.Bind<Counter>().AsSingle();
         c.Dispose();
         c.Resolve<Counter>();
       },
       "Cannot resolve 'Lifecycle::Counter': context 'Game' is disposed"},
      {"late-tick after dispose",
       [](di::Context& c) {
         c.Start();
         c.Dispose();
         // The context had been started, so the message gives disposal as the reason, not a
         // missing Start.
         c.LateTick();
       },
       "Cannot late-tick context 'Game': it is disposed"},
  };
  for (const Case& c : cases) {
    // A new context for each case, because starting and disposing leave lasting marks on it.
    di::Context context("Game");
    try {
      c.use(context);
      // Unlike FAIL, this does not return from the test, so the remaining cases still run.
      ADD_FAILURE() << c.what << ": expected an error";
    } catch (const di::ContextStateError& e) {
      EXPECT_STREQ(e.what(), c.message) << c.what;
    }
  }
}

}  // namespace Lifecycle
