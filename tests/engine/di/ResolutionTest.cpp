#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/di/Context.h"

namespace di = engine::di;

namespace Resolution {

class IClock {
 public:
  virtual ~IClock() = default;
  virtual std::string Owner() const = 0;
};

struct ProjectClock : IClock {
  std::string Owner() const override { return "project"; }
};

struct GameClock : IClock {
  std::string Owner() const override { return "game"; }
};

// A project-wide single that needs a clock.
struct Analytics {
  using Deps = di::Deps<IClock>;
  explicit Analytics(IClock& clockIn) : clock(clockIn) {}
  IClock& clock;
};

struct SignalsController {};

TEST(DiResolution, LooksInTheAskingContextThenItsAncestors) {
  di::Context project("Project");
  project.Bind<IClock>().To<ProjectClock>().AsSingle();
  project.Bind<Analytics>().AsSingle();
  di::Context game("Game", project);
  game.Bind<SignalsController>().AsSingle();
  game.Bind<IClock>().To<GameClock>().AsSingle();
  di::Context ui("Ui", game);

  EXPECT_EQ(&ui.Resolve<SignalsController>(), &game.Resolve<SignalsController>());
  EXPECT_EQ(ui.Resolve<IClock>().Owner(), "game");  // the nearest binding wins
  EXPECT_EQ(project.Resolve<IClock>().Owner(), "project");
  EXPECT_EQ(project.TryResolve<SignalsController>(), nullptr);  // a parent never sees a child
}

TEST(DiResolution, AnObjectIsBuiltWithItsOwnContextsBindings) {
  di::Context project("Project");
  project.Bind<IClock>().To<ProjectClock>().AsSingle();
  project.Bind<Analytics>().AsSingle();
  di::Context game("Game", project);
  game.Bind<IClock>().To<GameClock>().AsSingle();

  // Asked for from the game scene first, the project single still gets the project's clock.
  Analytics& analytics = game.Resolve<Analytics>();
  EXPECT_EQ(analytics.clock.Owner(), "project");
  EXPECT_EQ(&project.Resolve<Analytics>(), &analytics);

  // With the clock bound only below it, the project single cannot be built.
  di::Context bare("Project");
  bare.Bind<Analytics>().AsSingle();
  di::Context scene("Game", bare);
  scene.Bind<IClock>().To<GameClock>().AsSingle();
  try {
    scene.Resolve<Analytics>();
    FAIL() << "expected an error";
  } catch (const di::MissingBindingError& e) {
    EXPECT_STREQ(e.what(),
                 "Missing binding for 'Resolution::IClock' requested by 'Resolution::Analytics' in context "
                 "'Project' (searched 'Project')");
  }
}

class INetwork {
 public:
  virtual ~INetwork() = default;
  virtual std::string Id() const = 0;
};

template <char C>
struct Network : INetwork {
  std::string Id() const override { return std::string(1, C); }
};

struct Settings {};
struct Unbound {};

std::string Ids(const std::vector<INetwork*>& networks) {
  std::string ids;
  for (const INetwork* n : networks) ids += n->Id();
  return ids;
}

// Every parameter kind through the constructor.
struct ByConstructor {
  using Deps = di::Deps<Settings, Unbound*, Settings*, std::vector<INetwork*>, di::Context>;
  ByConstructor(Settings& s, Unbound* u, Settings* os, std::vector<INetwork*> n, di::Context& c)
      : settings(&s), unbound(u), optionalSettings(os), networks(std::move(n)), context(&c) {}
  Settings* settings;
  Unbound* unbound;
  Settings* optionalSettings;
  std::vector<INetwork*> networks;
  di::Context* context;
};

// Every parameter kind through the game's injection method.
struct ByConstruct {
  void Construct(Settings& s, Unbound* u, const std::vector<INetwork*>& n, di::Context& c) {
    ++calls;
    settings = &s;
    unbound = u;
    networks = n;
    context = &c;
  }
  int calls = 0;
  Settings* settings = nullptr;
  Unbound* unbound = reinterpret_cast<Unbound*>(1);
  std::vector<INetwork*> networks;
  di::Context* context = nullptr;
};

TEST(DiResolution, ParameterKindsInConstructorsAndInjectionMethods) {
  di::Context project("Project");
  project.Bind<INetwork>().To<Network<'p'>>().AsSingle();
  project.Bind<ByConstructor>().AsSingle();
  project.Bind<Settings>().AsSingle();
  di::Context game("Game", project);
  game.Bind<INetwork>().To<Network<'a'>>().AsSingle();
  game.Bind<ByConstruct>().AsSingle();
  game.Bind<INetwork>().To<Network<'b'>>().AsSingle();

  const ByConstructor& a = game.Resolve<ByConstructor>();
  EXPECT_EQ(a.settings, &project.Resolve<Settings>());
  EXPECT_EQ(a.unbound, nullptr);
  EXPECT_EQ(a.optionalSettings, a.settings);
  EXPECT_EQ(Ids(a.networks), "p");  // built in the project: the game's networks are not its own
  EXPECT_EQ(a.context, &project);

  const ByConstruct& b = game.Resolve<ByConstruct>();
  EXPECT_EQ(b.calls, 1);
  EXPECT_EQ(b.settings, a.settings);
  EXPECT_EQ(b.unbound, nullptr);
  EXPECT_EQ(Ids(b.networks), "abp");  // own bindings in binding order, then the parent's
  EXPECT_EQ(b.context, &game);
}

// The shared package's injection method, on objects made outside the container.
struct PlayerInput {
  virtual ~PlayerInput() = default;
  void Inject(Settings& s) { settings = &s; }
  Settings* settings = nullptr;
};

struct TouchInput : PlayerInput {};

TEST(DiResolution, InjectFillsObjectsMadeElsewhereAlsoThroughABasePointer) {
  di::Context context("Game");
  context.Bind<Settings>().AsSingle();

  PlayerInput direct;
  context.Inject(direct);
  EXPECT_EQ(direct.settings, &context.Resolve<Settings>());

  // A registry that knows components only as void* plus their injector.
  TouchInput component;
  struct Registered {
    void* object;
    di::InjectFn inject;
  };
  const Registered registered{&component, di::MakeInjector<TouchInput>()};
  registered.inject(registered.object, context);
  EXPECT_EQ(component.settings, &context.Resolve<Settings>());

  std::unique_ptr<ByConstruct> made = context.Instantiate<ByConstruct>();
  EXPECT_EQ(made->calls, 1);
  EXPECT_EQ(made->settings, &context.Resolve<Settings>());
}

// Stands in for the save container: records register while installers run.
struct DataContainer {
  std::vector<std::string> registered;
};

struct SaveSystemInstaller : di::Installer {
  void InstallBindings(di::Context& context) override { context.Bind<DataContainer>().AsSingle(); }
};

// Registers its records as soon as it installs, from whatever context binds the container.
struct UserProfileInstaller : di::Installer {
  explicit UserProfileInstaller(std::string recordIn) : record(std::move(recordIn)) {}
  void InstallBindings(di::Context& context) override {
    context.Bind<Settings>().AsSingle();
    context.Resolve<DataContainer>().registered.push_back(record);
  }
  std::string record;
};

TEST(DiResolution, InstallersMayResolveWhatIsAlreadyBoundHereOrAbove) {
  di::Context project("Project");
  SaveSystemInstaller saves;
  UserProfileInstaller profile("UserInventory");
  project.Install(saves, profile);
  di::Context game("Game", project);
  UserProfileInstaller player("PlayerData");
  game.Install(player);

  EXPECT_EQ(project.Resolve<DataContainer>().registered,
            (std::vector<std::string>{"UserInventory", "PlayerData"}));

  di::Context alone("Project");
  EXPECT_THROW(alone.Install(profile, saves), di::MissingBindingError);  // the container is not bound yet
}

}  // namespace Resolution
