/*
 * Covers factories, which make a new object per call, and memory pools, which hand out the same
 * objects again and again. Factory products are injected and belong to the caller, while pool
 * members go through Spawn, OnSpawned, Despawn and OnDespawned and stay with the pool or with the
 * scene that made them. Pools are filled to their initial size when the context starts and grow on
 * demand. Counters and recorded pointers in the products show which hooks ran and which objects
 * were reused.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/di/Context.h"

namespace di = engine::di;

namespace Factories {

struct WindowsController {};

struct ShowWindowCommand {
  using Deps = di::Deps<WindowsController>;
  explicit ShowWindowCommand(WindowsController& controller) : windowsController(&controller) { ++alive; }
  ~ShowWindowCommand() { --alive; }
  // Points into the context, so a command must not be used after its context is gone. In the test
  // the commands are declared after the context and therefore destroyed before it.
  WindowsController* windowsController;
  static inline int alive = 0;
};

struct ShowWindowCommandFactory : di::Factory<ShowWindowCommand> {};

TEST(DiFactory, CreatesANewInjectedProductPerCallOwnedByTheCaller) {
  di::Context ui("Ui");
  ui.Bind<WindowsController>().AsSingle();
  ui.BindFactory<ShowWindowCommand, ShowWindowCommandFactory>();
  ui.Start();

  ShowWindowCommandFactory& factory = ui.Resolve<ShowWindowCommandFactory>();
  // The factory itself is shared; just its products are new.
  EXPECT_EQ(&factory, &ui.Resolve<ShowWindowCommandFactory>());
  std::unique_ptr<ShowWindowCommand> first = factory.Create();
  std::unique_ptr<ShowWindowCommand> second = factory.Create();
  EXPECT_NE(first.get(), second.get());
  EXPECT_EQ(first->windowsController, &ui.Resolve<WindowsController>());
  EXPECT_EQ(ShowWindowCommand::alive, 2);
  // The caller's pointer was the sole owner, so the product is destroyed at once and not at the
  // end of the context.
  first.reset();
  EXPECT_EQ(ShowWindowCommand::alive, 1);
}

struct Hat {
  using Deps = di::Deps<std::string, int, WindowsController>;
  Hat(std::string n, int l, WindowsController& w) : name(std::move(n)), level(l), windows(&w) {}
  // Counts method injection, to tell whether it ran on top of the constructor.
  void Construct(WindowsController&) { ++injected; }
  std::string name;
  int level;
  WindowsController* windows;
  int injected = 0;
};

// Takes the level before the name, the reverse of Hat's constructor. Arguments are matched by
// type, so each still reaches its own parameter.
struct HatFactory : di::Factory<Hat, int, std::string> {};
struct NamedHatFactory : di::Factory<Hat, int> {};

TEST(DiFactory, ArgumentsGoByTypeAndAMethodCanReplaceTheConstructor) {
  di::Context game("Game");
  game.Bind<WindowsController>().AsSingle();
  game.BindFactory<Hat, HatFactory>();
  // The method gets the context and the Create arguments and replaces the constructor lookup,
  // which could not find a name here. Create(5) gives level 5 * 2 = 10, and as injection is
  // skipped, injected stays 0.
  game.BindFactory<Hat, NamedHatFactory>().FromMethod(
      [](di::Context& c, int level) {
        return std::make_unique<Hat>("made", level * 2, c.Resolve<WindowsController>());
      },
      di::Injection::Skip);

  std::unique_ptr<Hat> hat = game.Resolve<HatFactory>().Create(4, "cowboy");
  EXPECT_EQ(hat->name, "cowboy");
  EXPECT_EQ(hat->level, 4);
  EXPECT_EQ(hat->windows, &game.Resolve<WindowsController>());
  EXPECT_EQ(hat->injected, 1);

  std::unique_ptr<Hat> made = game.Resolve<NamedHatFactory>().Create(5);
  EXPECT_EQ(made->name, "made");
  EXPECT_EQ(made->level, 10);
  EXPECT_EQ(made->injected, 0);
}

// A pooled scene object: the pool tells it where to go back.
class UICoinView : public di::IPoolable {
 public:
  void OnSpawned(di::IMemoryPool& from) override {
    pool = &from;
    isActive = true;
    ++spawned;
  }
  void OnDespawned() override {
    isActive = false;
    ++despawned;
  }
  // Returns the coin to its pool, as at the end of its flight.
  void Dispose() { pool->Despawn(*this); }

  bool isActive = false;
  int spawned = 0;
  int despawned = 0;
  std::string parent;
  // Set on the first spawn and kept after a despawn. Dispose goes through it, so it may be called
  // only on a coin that has been spawned.
  di::IMemoryPool* pool = nullptr;
};

struct CoinFactory : di::PooledFactory<UICoinView> {};

// Stands in for a scene: owns the objects instantiated from a template under a parent.
struct FakeScene {
  // Held by pointer so that the coins keep their addresses when the vector grows; the pool and the
  // test refer to them by address.
  std::vector<std::unique_ptr<UICoinView>> objects;
  UICoinView* Instantiate(const std::string& parent) {
    objects.push_back(std::make_unique<UICoinView>());
    objects.back()->parent = parent;
    return objects.back().get();
  }
};

TEST(DiPool, PooledFactoryMakesItsInitialMembersAtStartAndReusesThem) {
  FakeScene scene;
  di::Context game("Game");
  game.BindFactory<UICoinView, CoinFactory>().WithInitialSize(2).FromMethod(
      [&scene](di::Context&) { return scene.Instantiate("coinsParent"); }, di::Injection::Skip);
  // Binding makes nothing; the initial members wait for Start.
  EXPECT_EQ(scene.objects.size(), 0u);
  game.Start();
  ASSERT_EQ(scene.objects.size(), 2u);
  EXPECT_EQ(scene.objects[0]->parent, "coinsParent");

  CoinFactory& factory = game.Resolve<CoinFactory>();
  UICoinView& a = factory.Create();
  UICoinView& b = factory.Create();
  UICoinView& c = factory.Create();  // the pool grows past its initial size
  EXPECT_EQ(scene.objects.size(), 3u);
  EXPECT_TRUE(a.isActive && b.isActive && c.isActive);
  EXPECT_EQ(a.pool, &factory.Pool());

  b.Dispose();
  EXPECT_FALSE(b.isActive);
  // Three coins were out and one came back, which leaves two active and one waiting.
  EXPECT_EQ(factory.Pool().NumActive(), 2u);
  EXPECT_EQ(factory.Pool().NumInactive(), 1u);
  EXPECT_EQ(&factory.Create(), &b);  // the coin given back is spawned again
  // One spawn for each Create that returned this coin. Being made at the start does not count as a
  // spawn.
  EXPECT_EQ(b.spawned, 2);
  EXPECT_EQ(b.despawned, 1);
  EXPECT_EQ(scene.objects.size(), 3u);
  game.Dispose();
  EXPECT_EQ(scene.objects.size(), 3u);  // scene objects are the scene's, not the pool's
}

struct Particle {
  // Injection by a method called Inject, where the other types here use Construct.
  void Inject(WindowsController& w) { windows = &w; }
  WindowsController* windows = nullptr;
  static inline int made = 0;
  Particle() { ++made; }
};

TEST(DiPool, BoundPoolMakesInjectedMembersAndRejectsForeignOnes) {
  Particle::made = 0;
  di::Context game("Game");
  game.Bind<WindowsController>().AsSingle();
  game.BindMemoryPool<Particle>().WithInitialSize(3);
  game.Start();
  EXPECT_EQ(Particle::made, 3);

  di::MemoryPool<Particle>& pool = game.Resolve<di::MemoryPool<Particle>>();
  Particle& p = pool.Spawn();
  EXPECT_EQ(p.windows, &game.Resolve<WindowsController>());
  pool.Despawn(p);
  EXPECT_THROW(pool.Despawn(p), di::Error);  // twice
  // Made by the test itself, so the pool has no record of it. Neither refused despawn changes the
  // pool, whose total is still 3 below.
  Particle stranger;
  try {
    pool.Despawn(stranger);
    FAIL() << "expected an error";
  } catch (const di::Error& e) {
    EXPECT_STREQ(e.what(), "Despawn of a 'Factories::Particle' that is not spawned from this pool");
  }
  EXPECT_EQ(pool.NumTotal(), 3u);
}

}  // namespace Factories

namespace PoolArguments {

struct Parent {
  std::string name;
  std::vector<std::string> children;
};

// A pooled element spawned with its data and a parent, as list elements are.
class Element : public di::IPoolableWith<const std::string&, Parent&> {
 public:
  // The spawn arguments come in the order of the template parameters, with the pool last.
  void OnSpawned(const std::string& text, Parent& to, di::IMemoryPool& from) override {
    label = text;
    parent = &to;
    pool = &from;
  }
  // Drops the pointers so that a resting element does not hold on to a parent that may be gone.
  // The label stays until the next spawn overwrites it.
  void OnDespawned() override {
    pool = nullptr;
    parent = nullptr;
  }
  std::string label;
  Parent* parent = nullptr;
  di::IMemoryPool* pool = nullptr;
};

struct ElementFactory : di::PooledFactory<Element, const std::string&, Parent&> {};

// A pool with its own hooks: it places what it spawns and takes it back out.
struct PagePool : di::MemoryPool<Element, Parent&> {
  Parent holder{"holder", {}};
  std::vector<std::string> log;

 protected:
  // Pool hooks receive the member ahead of the spawn arguments.
  void OnSpawned(Element& member, Parent& pager) override {
    pager.children.push_back("page");
    log.push_back("spawn into " + pager.name + " " + member.label);
  }
  void OnDespawned(Element&) override { log.push_back("despawn to " + holder.name); }
};

TEST(DiPool, SpawnArgumentsReachTheMemberAndThePoolHooks) {
  std::vector<std::unique_ptr<Element>> scene;
  di::Context shop("Shop");
  shop.BindFactory<Element, ElementFactory>().WithInitialSize(1).FromMethod(
      [&scene](di::Context&) {
        scene.push_back(std::make_unique<Element>());
        return scene.back().get();
      },
      di::Injection::Skip);
  shop.BindMemoryPool<Element, PagePool>();
  shop.Start();

  // Elements keep its address while spawned, so it has to outlive their time in use.
  Parent page{"page1", {}};
  ElementFactory& factory = shop.Resolve<ElementFactory>();
  Element& first = factory.Create("fedora", page);
  EXPECT_EQ(first.label, "fedora");
  EXPECT_EQ(first.parent, &page);
  EXPECT_EQ(first.pool, &factory.Pool());
  Element& second = factory.Create("bowler", page);
  EXPECT_EQ(scene.size(), 2u);  // one made at start, one on demand
  ASSERT_EQ(factory.Pool().ActiveMembers().size(), 2u);
  // Active members are listed in the order they were spawned.
  EXPECT_EQ(factory.Pool().ActiveMembers()[1], &second);

  // Back through the pool the member was given: it forgets its spawn data; respawned with new data.
  first.pool->Despawn(first);
  EXPECT_EQ(first.parent, nullptr);
  Element& again = factory.Create("top hat", page);
  EXPECT_EQ(&again, &first);
  EXPECT_EQ(again.label, "top hat");
  EXPECT_EQ(scene.size(), 2u);

  // The pool's hooks run after the member's, with the same arguments.
  PagePool& pages = shop.Resolve<PagePool>();
  Parent pager{"pager", {}};
  Element& shown = pages.Spawn(pager);
  // The spawn argument is passed by reference, so the hook's entry lands in this very object and
  // not in a copy.
  EXPECT_EQ(pager.children.size(), 1u);
  pages.Despawn(shown);
  // Nothing follows the space after "pager" because the member's label is empty: this pool spawns
  // with a parent and no text.
  EXPECT_EQ(pages.log, (std::vector<std::string>{"spawn into pager ", "despawn to holder"}));
}

}  // namespace PoolArguments
