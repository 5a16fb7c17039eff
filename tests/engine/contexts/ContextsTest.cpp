// Dependency contexts tied to the engine: the project-wide context from "ProjectContext",
// scene contexts from SceneContext markers, injection of scene components before they wake,
// the lifecycle in binding order, parent scenes, teardown order, the scene binding forms.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/contexts/ContextTypes.h"
#include "engine/contexts/Contexts.h"
#include "engine/contexts/MonoInstaller.h"
#include "engine/contexts/SceneBindings.h"
#include "engine/contexts/SceneContext.h"
#include "engine/di/Context.h"
#include "tests/engine/core/CoreFixture.h"

namespace engine::testing {
namespace {

using Lines = std::vector<std::string>;

// What each TestInstaller binds, by its authored recipe name; set by the tests.
std::map<std::string, std::function<void(di::Context&)>> recipes;

// Lets the installers in the scene assets take their bindings from the tests: the authored recipe
// name picks a function from the shared map. A name without an entry binds nothing, but its
// install line is still journalled, as happens with "game.extra" in tests that set no such recipe.
class TestInstaller : public contexts::MonoInstaller {
 public:
  std::string recipe;
  static void Describe(FieldList<TestInstaller>& f) { f.Add("recipe", &TestInstaller::recipe); }
  void InstallBindings(di::Context& context) override {
    journal.push_back("install." + recipe);
    auto found = recipes.find(recipe);
    if (found != recipes.end()) found->second(context);
  }
};

struct Greeter {
  std::string greeting = "hello";
};

// Journals every lifecycle call under its name.
class Recorded : public di::IInitializable,
                 public di::ITickable,
                 public di::ILateTickable,
                 public di::IFixedTickable,
                 public di::IDisposable {
 public:
  explicit Recorded(std::string name) : name_(std::move(name)) {}
  void Initialize() override { journal.push_back(name_ + ".Initialize"); }
  void Tick() override { journal.push_back(name_ + ".Tick"); }
  void LateTick() override { journal.push_back(name_ + ".LateTick"); }
  void FixedTick() override { journal.push_back(name_ + ".FixedTick"); }
  void Dispose() override { journal.push_back(name_ + ".Dispose"); }

 private:
  std::string name_;
};

struct ProjectService : Recorded {
  ProjectService() : Recorded("project") {}
};
// Deps names the constructor's parameter types, so the container can resolve them. The pointer is
// kept so that a test can compare addresses and prove that both sides hold the same instance.
struct GameService : Recorded {
  using Deps = di::Deps<ProjectService>;
  explicit GameService(ProjectService& p) : Recorded("game"), project(&p) {}
  ProjectService* project;
};
struct UiService : Recorded {
  using Deps = di::Deps<GameService>;
  explicit UiService(GameService& g) : Recorded("ui"), game(&g) {}
  GameService* game;
};
struct First : Recorded {
  First() : Recorded("first") {}
};
struct Second : Recorded {
  Second() : Recorded("second") {}
};
struct Third : Recorded {
  Third() : Recorded("third") {}
};

// No recipe binds this type, which makes NeedsMissing below impossible to inject.
struct NeverBound {};

// A scene component with an injection method; records it next to its engine hooks.
class Consumer : public Component {
 public:
  Consumer() { ++alive; }
  ~Consumer() override { --alive; }
  // Shared by all engines in the test program, so tests compare it with a count taken earlier
  // rather than with zero.
  static inline int alive = 0;

  std::string label;
  Greeter* greeter = nullptr;
  GameService* game = nullptr;
  std::string injectedBy;

  static void Describe(FieldList<Consumer>& f) { f.Add("label", &Consumer::label); }

  // A reference parameter must be bound, as NeedsMissing shows, while the pointer may stay
  // unbound: the template copy test binds no GameService in the project and still expects
  // Construct to run. The context passed in is the one that injects, so its name tells which scene
  // did it.
  void Construct(Greeter& g, GameService* optionalGame, di::Context& context) {
    journal.push_back(label + ".Construct");
    greeter = &g;
    game = optionalGame;
    injectedBy = context.Name();
  }
  void Awake() override { journal.push_back(label + ".Awake"); }
  void Start() override { journal.push_back(label + ".Start"); }
  void Update() override { journal.push_back(label + ".Update"); }
  void LateUpdate() override { journal.push_back(label + ".LateUpdate"); }
  void OnDestroy() override { journal.push_back(label + ".OnDestroy"); }
};

class NeedsMissing : public Component {
 public:
  void Construct(NeverBound&) { journal.push_back("needy.Construct"); }
};

std::string ContextAssets() {
  return std::string(MILLINER_SOURCE_DIR) + "/tests/engine/contexts/assets";
}

// Gives each test an engine over the test assets, the default recipes and contexts that are not
// yet started. A test first changes the recipes if it needs to, then calls StartProject, then
// loads scenes. Recipes are looked up at installation, so a later change does not alter what is
// already bound.
class SceneContexts : public ::testing::Test {
 protected:
  SceneContexts() : engine(ContextAssets()) {
    Log::SetEchoToStderr(false);
    RegisterTestTypes(engine.types());
    contexts::RegisterContextTypes(engine.types());
    engine.types().RegisterComponent<TestInstaller>("TestInstaller");
    // Components with a Construct method are registered through the contexts version; the plain
    // one above serves TestInstaller, which has no such method.
    contexts::RegisterComponent<Consumer>(engine.types(), "Consumer");
    contexts::RegisterComponent<NeedsMissing>(engine.types(), "NeedsMissing");
    // The journal and the recipes outlive a test. Clearing the recipes also drops functions that
    // captured locals of an earlier test.
    journal.clear();
    recipes.clear();
    recipes["project"] = [](di::Context& c) {
      c.Bind<Greeter>().AsSingle();
      c.BindInterfacesAndSelfTo<ProjectService>().AsSingle();
    };
    recipes["game"] = [](di::Context& c) { c.BindInterfacesAndSelfTo<GameService>().AsSingle(); };
    recipes["ui"] = [](di::Context& c) { c.BindInterfacesAndSelfTo<UiService>().AsSingle(); };
    contexts = std::make_unique<contexts::Contexts>(engine);
  }
  ~SceneContexts() override {
    // The contexts go while the engine still lives and the echo is still off, so errors from their
    // teardown stay out of stderr.
    contexts.reset();
    Log::SetEchoToStderr(true);
  }

  // LoadScene only asks for the load; the frame carries it out. The same frame goes on to start
  // the new components, so their Start lines are in the journal on return.
  void Load(const std::string& scene, LoadSceneMode mode = LoadSceneMode::Additive) {
    engine.scenes().LoadScene(scene, mode);
    engine.Frame(1.0f / 60, {});
  }
  Consumer* ConsumerLabelled(const std::string& sceneName, const std::string& label) {
    Scene* scene = engine.scenes().GetSceneByName(sceneName);
    if (scene == nullptr) return nullptr;
    for (Consumer* c : scene->FindAll<Consumer>())
      if (c->label == label) return c;
    return nullptr;
  }
  di::Context* SceneContextOf(const std::string& sceneName) {
    Scene* scene = engine.scenes().GetSceneByName(sceneName);
    return scene != nullptr ? contexts->ForScene(*scene) : nullptr;
  }
  std::vector<std::string> ErrorsWith(const std::string& part) const {
    return test_support::ErrorsWith(log, part);
  }

  // Members are destroyed in reverse order, so the contexts go before the engine they were built
  // on, and the engine goes before the log that captures its lines.
  LogCapture log;
  Engine engine;
  std::unique_ptr<contexts::Contexts> contexts;
};

// Lines of `journal` that end in one of `suffixes`.
Lines Ending(const std::vector<std::string>& suffixes) {
  Lines out;
  for (const std::string& line : journal)
    for (const std::string& s : suffixes)
      if (line.size() >= s.size() && line.compare(line.size() - s.size(), s.size(), s) == 0) {
        // A line is kept once even if several suffixes fit it. The dot in a suffix matters:
        // "game.FixedTick" ends in "Tick" but not in ".Tick".
        out.push_back(line);
        break;
      }
  return out;
}

// The component labelled hidden is expected to be constructed but not to wake or start, so
// injection also reaches components that do not wake with the scene. Addresses are compared rather
// than values, since an equal copy would hide a second instance.
TEST_F(SceneContexts, ProjectContextStartsFirstAndSceneComponentsAreInjectedBeforeTheyWake) {
  contexts->StartProject();
  EXPECT_EQ(journal, (Lines{"install.project", "project.Initialize"}));
  GameObject* projectObject = engine.scenes().persistentScene().rootObjects().front();
  EXPECT_EQ(projectObject->name(), "ProjectContext");

  journal.clear();
  Load("Game");
  ASSERT_TRUE(log.Errors().empty()) << log.Errors().front();
  // Installers in the marker's order; every component injected, then awake, then the
  // context's Initialize, then Start.
  EXPECT_EQ(Ending({"install.game", "install.game.extra", ".Construct", ".Awake", ".Initialize", ".Start"}),
            (Lines{"install.game", "install.game.extra", "player.Construct", "hidden.Construct",
                   "player.Awake", "game.Initialize", "player.Start"}));

  Consumer* player = ConsumerLabelled("Game", "player");
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->injectedBy, "Game");
  EXPECT_EQ(player->greeter, &contexts->project().Resolve<Greeter>());  // found through the parent
  EXPECT_EQ(player->game, &SceneContextOf("Game")->Resolve<GameService>());
  EXPECT_EQ(player->game->project, &contexts->project().Resolve<ProjectService>());
  EXPECT_EQ(SceneContextOf("Game")->Parent(), &contexts->project());
  // Some bindings need no recipe: a scene's context also offers its own scene, and the
  // project-wide one offers the engine.
  EXPECT_EQ(&SceneContextOf("Game")->Resolve<Scene>(), engine.scenes().GetSceneByName("Game"));
  EXPECT_EQ(&contexts->project().Resolve<Engine>(), &engine);

  journal.clear();
  Load("Plain");  // no SceneContext: nothing is injected, the scene still loads
  // With Awake as the first line, no installer and no Construct can have run for this scene,
  // although the project-wide context exists.
  EXPECT_EQ(journal.front(), "loose.Awake");
  EXPECT_EQ(ConsumerLabelled("Plain", "loose")->greeter, nullptr);
  EXPECT_EQ(SceneContextOf("Plain"), nullptr);
}

TEST_F(SceneContexts, TheProjectHookBindsAfterTheEngineAndBeforeTheTemplatesInstallers) {
  Greeter fromHook{"from the hook"};
  std::string seenByInstaller;
  // This recipe leaves out Greeter, so the hook's binding is the only source. Resolving it during
  // installation works only if the hook ran first.
  recipes["project"] = [&](di::Context& c) {
    seenByInstaller = c.Resolve<Greeter>().greeting;
    c.BindInterfacesAndSelfTo<ProjectService>().AsSingle();
  };
  contexts->StartProject([&](di::Context& project) {
    journal.push_back("hook");
    EXPECT_EQ(&project.Resolve<Engine>(), &engine) << "the engine's services are bound already";
    project.Bind<Greeter>().FromInstance(fromHook);
  });
  EXPECT_EQ(journal, (Lines{"hook", "install.project", "project.Initialize"}));
  EXPECT_EQ(seenByInstaller, "from the hook");
  EXPECT_EQ(&contexts->project().Resolve<Greeter>(), &fromHook);
}

TEST_F(SceneContexts, LifecycleCallsFollowBindingOrderAndTheFramePhases) {
  // Third, first, second is neither the order of declaration nor of the alphabet, so a sort by
  // either would fail the test.
  recipes["game.extra"] = [](di::Context& c) {
    c.BindInterfacesAndSelfTo<Third>().AsSingle();
    c.BindInterfacesAndSelfTo<First>().AsSingle();
    c.BindInterfacesAndSelfTo<Second>().AsSingle();
  };
  contexts->StartProject();
  // Load's frame of 1/60 s is too short for a fixed step of 1/8 s. The 1/8 s frame after it brings
  // the total to about 0.142 s, so each object gets exactly one FixedTick in the checked frame.
  engine.time().SetFixedDeltaTime(1.0f / 8);
  Load("Game");
  EXPECT_EQ(Ending({".Initialize"}), (Lines{"project.Initialize", "game.Initialize", "third.Initialize",
                                            "first.Initialize", "second.Initialize"}));

  journal.clear();
  engine.Frame(1.0f / 8, {});
  EXPECT_EQ(Ending({".FixedTick", "player.Update", ".Tick", "player.LateUpdate", ".LateTick"}),
            (Lines{"project.FixedTick", "game.FixedTick", "third.FixedTick", "first.FixedTick",
                   "second.FixedTick", "player.Update", "project.Tick", "game.Tick", "third.Tick",
                   "first.Tick", "second.Tick", "player.LateUpdate", "project.LateTick", "game.LateTick",
                   "third.LateTick", "first.LateTick", "second.LateTick"}));

  journal.clear();
  engine.scenes().UnloadSceneAsync("Game");
  engine.Frame(1.0f / 60, {});
  // Disposed in binding order before the scene's objects go; the project-wide context stays.
  EXPECT_EQ(Ending({".Dispose", ".OnDestroy"}),
            (Lines{"game.Dispose", "third.Dispose", "first.Dispose", "second.Dispose", "player.OnDestroy"}));
  EXPECT_FALSE(contexts->project().IsDisposed());
}

TEST_F(SceneContexts, AChildSceneResolvesThroughItsParentScene) {
  contexts->StartProject();
  Load("Game");
  Load("Ui");
  ASSERT_TRUE(log.Errors().empty()) << log.Errors().front();
  di::Context* ui = SceneContextOf("Ui");
  ASSERT_NE(ui, nullptr);
  EXPECT_EQ(ui->Parent(), SceneContextOf("Game"));
  EXPECT_EQ(ui->Resolve<UiService>().game, &SceneContextOf("Game")->Resolve<GameService>());
  Consumer* hud = ConsumerLabelled("Ui", "hud");
  ASSERT_NE(hud, nullptr);
  EXPECT_EQ(hud->injectedBy, "Ui");
  EXPECT_EQ(hud->game, &SceneContextOf("Game")->Resolve<GameService>());
}

// One way for a load to fail: the state set up beforehand, the scene then asked for, and the texts
// that must all appear in the single error line, which names both the scene and the cause.
struct FailedLoadCase {
  const char* what;
  bool startProject;
  std::vector<std::string> scenesBefore;
  const char* scene;
  std::vector<std::string> expected;  // parts of the error line
};

TEST_F(SceneContexts, AScenesContextFailureFailsItsLoadAndLeavesNothingBehind) {
  const FailedLoadCase cases[] = {
      {"parent scene not loaded",
       true,
       {},
       "Ui",
       {"cannot load scene 'Ui'", "scene 'Ui' needs the context of scene 'Game', which is not loaded"}},
      {"component dependency unbound", true, {}, "Needy", {"cannot load scene 'Needy'", "NeverBound"}},
      {"no project-wide context yet",
       false,
       {},
       "Game",
       {"cannot load scene 'Game'", "the project-wide context must start before scene 'Game'"}},
  };
  for (const FailedLoadCase& c : cases) {
    SCOPED_TRACE(c.what);
    Engine local(ContextAssets());
    RegisterTestTypes(local.types());
    contexts::RegisterContextTypes(local.types());
    local.types().RegisterComponent<TestInstaller>("TestInstaller");
    contexts::RegisterComponent<Consumer>(local.types(), "Consumer");
    contexts::RegisterComponent<NeedsMissing>(local.types(), "NeedsMissing");
    auto localContexts = std::make_unique<contexts::Contexts>(local);
    if (c.startProject) localContexts->StartProject();
    for (const std::string& before : c.scenesBefore)
      local.scenes().LoadScene(before, LoadSceneMode::Additive);
    local.Frame(1.0f / 60, {});
    // Taken before the load: an equal count afterwards shows that components built for the failed
    // scene were destroyed again.
    const int consumersBefore = Consumer::alive;
    log.Clear();
    journal.clear();

    local.scenes().LoadScene(c.scene, LoadSceneMode::Additive);
    local.Frame(1.0f / 60, {});
    ASSERT_EQ(log.Errors().size(), 1u);
    for (const std::string& part : c.expected)
      EXPECT_TRUE(Contains(log.Errors().front(), part)) << log.Errors().front();
    EXPECT_EQ(local.scenes().GetSceneByName(c.scene), nullptr);
    EXPECT_EQ(Consumer::alive, consumersBefore);
    // Construct is left out of the list because injection may have reached some components before
    // one failed. Waking and initializing come after injection, so none of these lines may appear.
    EXPECT_TRUE(Ending({".Awake", ".Initialize", ".Start"}).empty());
    if (c.startProject) {
      // The failed context is gone from the tree: the project-wide one still disposes cleanly.
      localContexts.reset();
      EXPECT_EQ(ErrorsWith("Cannot dispose").size(), 0u);
    }
  }
}

TEST_F(SceneContexts, TeardownDisposesChildrenBeforeParentsAndTheProjectLast) {
  enum class Order { EngineShutdownFirst, ContextsDestroyedFirst };
  for (Order order : {Order::EngineShutdownFirst, Order::ContextsDestroyedFirst}) {
    SCOPED_TRACE(static_cast<int>(order));
    Engine local(ContextAssets());
    RegisterTestTypes(local.types());
    contexts::RegisterContextTypes(local.types());
    local.types().RegisterComponent<TestInstaller>("TestInstaller");
    contexts::RegisterComponent<Consumer>(local.types(), "Consumer");
    auto localContexts = std::make_unique<contexts::Contexts>(local);
    localContexts->StartProject();
    local.scenes().LoadScene("Game", LoadSceneMode::Additive);
    local.scenes().LoadScene("Ui", LoadSceneMode::Additive);
    local.Frame(1.0f / 60, {});
    ASSERT_EQ(local.scenes().loadedScenes().size(), 2u);
    journal.clear();
    log.Clear();

    // Shutting the engine down first unloads the child scene before its parent, and each scene's
    // context is disposed before the scene's objects are destroyed.
    if (order == Order::EngineShutdownFirst) {
      local.Shutdown();
      localContexts.reset();
      EXPECT_EQ(Ending({".Dispose", ".OnDestroy"}), (Lines{"ui.Dispose", "hud.OnDestroy", "game.Dispose",
                                                           "player.OnDestroy", "project.Dispose"}));
    } else {
      // Destroying the contexts first disposes all three while the scene objects still exist. The
      // later Shutdown must not add a second Dispose line; OnDestroy lines are left out of this
      // check.
      localContexts.reset();
      local.Shutdown();
      EXPECT_EQ(Ending({".Dispose"}), (Lines{"ui.Dispose", "game.Dispose", "project.Dispose"}));
    }
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
  }
}

// A project-wide object that a component of the persistent scene still uses while it is
// destroyed at application end, as a saving component does with the save container.
struct Keeper : di::IDisposable {
  // Freeing and disposing are journalled apart because the test is about the time between them:
  // after Dispose the object must stay readable, as LastSaver still reads its name through a plain
  // pointer in OnDestroy.
  ~Keeper() override { journal.push_back("keeper.freed"); }
  void Dispose() override { journal.push_back("keeper.Dispose"); }
  std::string name = "keeper";
};
class LastSaver : public Component {
 public:
  void Construct(Keeper& keeper) { keeper_ = &keeper; }
  void OnDestroy() override { journal.push_back("saver.OnDestroy uses " + keeper_->name); }

 private:
  Keeper* keeper_ = nullptr;
};

TEST_F(SceneContexts, AtApplicationEndTheProjectsObjectsOutliveThePersistentScenesObjects) {
  recipes["project"] = [](di::Context& c) {
    c.BindInterfacesAndSelfTo<Keeper>().AsSingle();
    // FromNewObject injects the component itself before it wakes, so Injection::Skip keeps the
    // container from injecting it again. NonLazy has the object made at StartProject, although
    // nothing resolves it.
    c.Bind<LastSaver>()
        .FromMethod(contexts::FromNewObject<LastSaver>(), di::Injection::Skip)
        .AsSingle()
        .NonLazy();
  };
  contexts->StartProject();
  engine.Frame(1.0f / 60, {});
  journal.clear();
  engine.Shutdown();
  Lines teardown;
  // rfind with position 0 matches only at the start of a line, so this picks lines by prefix. Had
  // Shutdown freed the Keeper, "keeper.freed" would be in the list too.
  for (const std::string& line : journal)
    if (line.rfind("keeper.", 0) == 0 || line.rfind("saver.", 0) == 0) teardown.push_back(line);
  EXPECT_EQ(teardown, (Lines{"keeper.Dispose", "saver.OnDestroy uses keeper"}));
  contexts.reset();
  EXPECT_EQ(journal.back(), "keeper.freed");
  EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

TEST_F(SceneContexts, FromTemplateCopyInjectsTheWholeCopyBeforeItWakes) {
  recipes["project"] = [](di::Context& c) {
    c.Bind<Greeter>().AsSingle();
    c.Bind<Consumer>()
        .FromMethod(contexts::FromTemplateCopy<Consumer>("Broadcaster"), di::Injection::Skip)
        .AsSingle()
        .NonLazy();
  };
  contexts->StartProject();
  // No frame runs before this check, so StartProject alone made the copy. Both components are
  // constructed before either wakes, so an Awake can count on its neighbour being injected.
  EXPECT_EQ(Ending({".Construct", ".Awake"}),
            (Lines{"broadcaster.Construct", "relay.Construct", "broadcaster.Awake", "relay.Awake"}));
  Consumer& copy = contexts->project().Resolve<Consumer>();
  EXPECT_EQ(copy.label, "broadcaster");
  EXPECT_EQ(copy.injectedBy, "Project");
  EXPECT_EQ(copy.gameObject().scene(), &engine.scenes().persistentScene());

  // A Single load drops the other scenes, but the copy sits in the persistent one. The one Start
  // line shows that it was neither made again nor started twice.
  Load("Plain", LoadSceneMode::Single);  // lives in the scene that survives loads
  EXPECT_EQ(&contexts->project().Resolve<Consumer>(), &copy);
  EXPECT_FALSE(copy.gameObject().isDestroyed());
  EXPECT_EQ(Ending({"broadcaster.Start"}).size(), 1u);
}

TEST_F(SceneContexts, FromTemplateCopyWithoutTheComponentNamesItAndLeavesNoCopy) {
  recipes["game"] = [](di::Context& c) {
    // Without NonLazy the copy is first tried at Resolve, so Game loads without error and the
    // exception reaches the try block below.
    c.Bind<Marker>()
        .FromMethod(contexts::FromTemplateCopy<Marker>("Broadcaster"), di::Injection::Skip)
        .AsSingle();
  };
  contexts->StartProject();
  Load("Game");
  const int before = Consumer::alive;
  try {
    SceneContextOf("Game")->Resolve<Marker>();
    ADD_FAILURE() << "no error";
  } catch (const di::MissingBindingError& e) {
    EXPECT_TRUE(Contains(e.what(), "template 'Broadcaster' has no")) << e.what();
    EXPECT_TRUE(Contains(e.what(), "Marker")) << e.what();
  }
  EXPECT_EQ(Consumer::alive, before);
  EXPECT_TRUE(Ending({"broadcaster.Awake", "broadcaster.Construct"}).empty());
}

TEST_F(SceneContexts, SceneBindingFormsFindMakeAndShareSceneObjects) {
  // This recipe takes the place of the default one, so GameService is unbound and consumers get a
  // null game. Only Consumer is NonLazy and made during the load; Probe has no match in the scene
  // and fails when it is resolved.
  recipes["game"] = [](di::Context& c) {
    c.Bind<Marker>().FromMethod(contexts::FromHierarchy<Marker>(), di::Injection::Skip).AsSingle();
    c.Bind<Probe>().FromMethod(contexts::FromHierarchy<Probe>(), di::Injection::Skip).AsSingle();
    c.Bind<Consumer>()
        .FromMethod(contexts::FromNewObject<Consumer>(), di::Injection::Skip)
        .AsSingle()
        .NonLazy();
    c.Bind<TestSettings>()
        .FromMethod(contexts::FromResource<TestSettings>("Config"), di::Injection::Skip)
        .AsSingle();
  };
  contexts->StartProject();
  Load("Game");
  ASSERT_TRUE(log.Errors().empty()) << log.Errors().front();
  di::Context& game = *SceneContextOf("Game");
  Scene& scene = *engine.scenes().GetSceneByName("Game");

  Marker& spot = game.Resolve<Marker>();  // on an inactive object
  EXPECT_EQ(spot.note, "spot");
  EXPECT_FALSE(spot.gameObject().activeInHierarchy());

  try {
    game.Resolve<Probe>();
    ADD_FAILURE() << "no error";
  } catch (const di::MissingBindingError& e) {
    EXPECT_TRUE(Contains(e.what(), "in the hierarchy of scene 'Game' (context 'Game')")) << e.what();
  }

  // The new object's component was injected before it woke, in the scene of the context.
  Consumer& made = game.Resolve<Consumer>();
  EXPECT_EQ(made.gameObject().scene(), &scene);
  EXPECT_EQ(made.injectedBy, "Game");
  const Lines madeHooks = Ending({".Construct", ".Awake", ".Start"});
  auto position = [&](const std::string& line) {
    return std::find(madeHooks.begin(), madeHooks.end(), line) - madeHooks.begin();
  };
  // The new component has no label: its lines are ".Construct", ".Awake" and ".Start".
  EXPECT_LT(position(".Construct"), position(".Awake"));
  EXPECT_LT(position(".Awake"), position(".Start"));
  // This comparison proves that all three lines are there: the position of an absent line is the
  // size of the list, which is not below itself, and the two checks before tie the other lines to
  // ".Start".
  EXPECT_LT(position(".Start"), static_cast<long>(madeHooks.size()));

  EXPECT_EQ(&game.Resolve<TestSettings>(), &engine.resources().Load<TestSettings>("Config"));
  EXPECT_EQ(game.Resolve<TestSettings>().level, 7);
}

TEST_F(SceneContexts, AnObjectMadeWhileInstallingIsInjectedOnce) {
  recipes["game"] = [](di::Context& c) {
    c.Bind<Consumer>().FromMethod(contexts::FromNewObject<Consumer>(), di::Injection::Skip).AsSingle();
    // The component now exists before the scene's own injection pass. The single ".Construct"
    // line, ahead of the player's, shows that the pass does not inject it again. Its Awake still
    // waits for the scene and comes last.
    c.Resolve<Consumer>();  // an installer that needs it while installing
  };
  contexts->StartProject();
  Load("Game");
  ASSERT_TRUE(log.Errors().empty()) << log.Errors().front();
  // The unlabelled component is the one made by the binding, on the scene's last root object.
  EXPECT_EQ(Ending({".Construct", ".Awake"}),
            (Lines{".Construct", "player.Construct", "hidden.Construct", "player.Awake", ".Awake"}));
}

}  // namespace
}  // namespace engine::testing

namespace engine::testing {
namespace {

TEST_F(SceneContexts, UnloadingAParentSceneFirstDisposesTheChildContextWithAnError) {
  contexts->StartProject();
  Load("Game");
  Load("Ui");
  journal.clear();
  // Game goes while Ui still depends on it. The child context is disposed ahead of its parent, but
  // the Ui scene itself stays loaded, now without a context.
  engine.scenes().UnloadSceneAsync("Game");
  engine.Frame(1.0f / 60, {});
  EXPECT_EQ(Ending({".Dispose"}), (Lines{"ui.Dispose", "game.Dispose"})) << "the child goes first";
  ASSERT_EQ(ErrorsWith("scene 'Game' is unloaded before scene 'Ui'").size(), 1u);
  EXPECT_EQ(SceneContextOf("Ui"), nullptr);
  // The journal is not cleared in between, so a second disposal of the Ui context would show as a
  // third line.
  engine.scenes().UnloadSceneAsync("Ui");
  engine.Frame(1.0f / 60, {});
  EXPECT_TRUE(engine.scenes().loadedScenes().empty());
  EXPECT_EQ(Ending({".Dispose"}), (Lines{"ui.Dispose", "game.Dispose"})) << "nothing is disposed twice";
}

}  // namespace
}  // namespace engine::testing
