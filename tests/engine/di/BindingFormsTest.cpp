/*
 * Checks what each way of writing a binding promises: whether requests share one object, under
 * which types it can be reached, who destroys it and where its constructor arguments come from. A
 * test binds into a Context, resolves, and compares addresses to tell shared objects from new
 * ones. Ownership is read from a global count of live objects, taken while the context exists and
 * again after its block has ended. Since the tests share that count, those using it set it to zero
 * first.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/di/Context.h"

namespace di = engine::di;

namespace Forms {

// Counts live objects of the types below.
int alive = 0;

struct Tracked {
  Tracked() { ++alive; }
  // A copy would lower the count when destroyed without ever having raised it.
  Tracked(const Tracked&) = delete;
  // Virtual because a derived object may be owned and deleted as a Tracked, as happens with the
  // Provider handed over below.
  virtual ~Tracked() { --alive; }
};

struct Provider : Tracked {};

TEST(DiBindingForms, SingleIsSharedTransientIsNewAndBothAreOwned) {
  alive = 0;
  {
    di::Context context("Game");
    context.Bind<Provider>().AsTransient();
    context.Bind<Tracked>().AsSingle();
    EXPECT_NE(&context.Resolve<Provider>(), &context.Resolve<Provider>());
    EXPECT_EQ(&context.Resolve<Tracked>(), &context.Resolve<Tracked>());
    // Two transient Providers and one shared Tracked. The transients are still alive although the
    // test kept no hold on them: the context owns them until it is destroyed.
    EXPECT_EQ(alive, 3);
  }
  EXPECT_EQ(alive, 0);
}

class IStepController {
 public:
  virtual ~IStepController() = default;
  virtual int Step() const = 0;
};

class IAdsAdapter {
 public:
  virtual ~IAdsAdapter() = default;
};

// Reachable under IStepController and the lifecycle interface it derives from.
struct CuttingStep : IStepController, di::IInitializable {
  using Interfaces = di::Interfaces<IStepController>;
  int Step() const override { return 3; }
  void Initialize() override { ++initialized; }
  int initialized = 0;
};

TEST(DiBindingForms, ToInterfacesOnlyAndWithInterfaces) {
  di::Context context("Game");
  context.BindInterfacesTo<CuttingStep>().AsSingle();
  context.Start();

  IStepController& step = context.Resolve<IStepController>();
  EXPECT_EQ(step.Step(), 3);
  EXPECT_EQ(static_cast<CuttingStep&>(step).initialized, 1);
  // Each interface is its own base within the object and may have its own address, so both are
  // cast back to CuttingStep before comparing.
  EXPECT_EQ(&static_cast<CuttingStep&>(step),
            &static_cast<CuttingStep&>(context.Resolve<di::IInitializable>()));
  EXPECT_EQ(context.TryResolve<CuttingStep>(), nullptr);  // interfaces only

  di::Context self("Game");
  // This binding and the next each make their own CuttingStep. The first is reachable as
  // IStepController alone, so the request for IInitializable below finds a single match.
  self.Bind<IStepController>().To<CuttingStep>().AsSingle();
  self.BindInterfacesAndSelfTo<CuttingStep>().AsSingle();
  EXPECT_EQ(self.TryResolve<di::IInitializable>(), &self.Resolve<CuttingStep>());
  EXPECT_EQ(self.ResolveAll<IStepController>().size(), 2u);  // the To binding and the one with interfaces
  // Results come in binding order, so index 1 is the object of the second binding.
  EXPECT_EQ(self.ResolveAll<IStepController>()[1], &self.Resolve<CuttingStep>());
}

struct LevelReward : Tracked {
  int coins = 0;
};

TEST(DiBindingForms, InstancesAreOwnedOnlyWhenHandedOver) {
  alive = 0;
  LevelReward authored;
  authored.coins = 50;
  {
    di::Context context("Project");
    context.Bind<LevelReward>().FromInstance(authored);
    // Ownership passes with the unique_ptr at the time of binding, so the object is destroyed with
    // the context even though it was not resolved.
    context.Bind<Tracked>().FromInstance(std::make_unique<Provider>());  // never asked for
    EXPECT_EQ(&context.Resolve<LevelReward>(), &authored);
    EXPECT_EQ(alive, 2);
  }
  EXPECT_EQ(alive, 1);  // the handed-over one is gone, the authored one is not
  EXPECT_EQ(authored.coins, 50);
}

struct Sprites {};

struct SpriteUser : Tracked {
  // Called by the context after construction, with its argument resolved from the bindings.
  void Construct(Sprites& s) { sprites = &s; }
  Sprites* sprites = nullptr;
};

TEST(DiBindingForms, FromMethodOwnershipAndInjectionFlag) {
  alive = 0;
  SpriteUser external;
  SpriteUser* fromScene = &external;
  {
    di::Context context("Game");
    context.Bind<Sprites>().AsSingle();
    // A method returning a unique_ptr hands its object to the context, and Injection::Run has
    // Construct called on it.
    context.Bind<SpriteUser>()
        .FromMethod([](di::Context&) { return std::make_unique<SpriteUser>(); }, di::Injection::Run)
        .AsSingle();
    // A raw pointer stays the property of whoever made it, and with Injection::Skip its Construct
    // is not called, so sprites remains null.
    context.Bind<Tracked>().FromMethod([fromScene](di::Context&) { return fromScene; }, di::Injection::Skip);

    EXPECT_EQ(context.Resolve<SpriteUser>().sprites, &context.Resolve<Sprites>());
    EXPECT_EQ(&context.Resolve<Tracked>(), fromScene);
    EXPECT_EQ(external.sprites, nullptr);
    EXPECT_EQ(alive, 2);
  }
  EXPECT_EQ(alive, 1);  // the owned one is destroyed, the scene's object is left alone
}

struct RemoteConfig {};

struct IronSourceAdsAdapter : IAdsAdapter {
  using Deps = di::Deps<std::string, std::string, RemoteConfig>;
  // The two strings have the same type, so only their order tells them apart. The config is kept
  // by address and must outlive the adapter.
  IronSourceAdsAdapter(std::string ios, const std::string& android, RemoteConfig& config)
      : iosKey(std::move(ios)), androidKey(android), remoteConfig(&config) {}
  std::string iosKey;
  std::string androidKey;
  RemoteConfig* remoteConfig;
};

TEST(DiBindingForms, WithArgumentsFillsParametersByTypeInOrder) {
  di::Context context("Project");
  context.Bind<RemoteConfig>().AsSingle();
  context.Bind<IAdsAdapter>().To<IronSourceAdsAdapter>().AsSingle().WithArguments("ios-key",
                                                                                  std::string("android-key"));

  auto& adapter = static_cast<IronSourceAdsAdapter&>(context.Resolve<IAdsAdapter>());
  EXPECT_EQ(adapter.iosKey, "ios-key");
  EXPECT_EQ(adapter.androidKey, "android-key");
  EXPECT_EQ(adapter.remoteConfig, &context.Resolve<RemoteConfig>());

  di::Context extra("Project");
  // Binding accepts the stray argument; the error appears when the object is to be made, which is
  // why only Resolve is inside the try block.
  extra.Bind<RemoteConfig>().AsSingle().WithArguments(7);
  try {
    extra.Resolve<RemoteConfig>();
    FAIL() << "expected an error";
  } catch (const di::Error& e) {
    EXPECT_STREQ(
        e.what(),
        "Argument of type 'int' given for 'Forms::RemoteConfig' in context 'Project' is not taken by its "
        "constructor");
  }
}

struct Window {};

struct WindowsController {
  std::vector<Window*> registered;
};

TEST(DiBindingForms, OnInstantiatedRunsOnceWhenTheObjectIsFirstMade) {
  di::Context context("Ui");
  context.Bind<Window>().AsSingle();
  int hookRuns = 0;
  // The hook receives the context and the finished object, and may resolve other bindings while it
  // runs.
  context.Bind<WindowsController>().AsSingle().OnInstantiated(
      [&](di::Context& c, WindowsController& controller) {
        ++hookRuns;
        EXPECT_EQ(&c, &context);
        controller.registered.push_back(&c.Resolve<Window>());
      });
  context.Start();
  EXPECT_EQ(hookRuns, 0);  // created on first use, not at start

  WindowsController& controller = context.Resolve<WindowsController>();
  // Asking again returns the same single, so the hook must not run a second time.
  context.Resolve<WindowsController>();
  EXPECT_EQ(hookRuns, 1);
  ASSERT_EQ(controller.registered.size(), 1u);
  EXPECT_EQ(controller.registered[0], &context.Resolve<Window>());
}

}  // namespace Forms
