/*
 * Pins down the exact text and type of the errors raised when a binding is missing, ambiguous,
 * circular or unable to make its object. Each case sets up a small faulty context, resolves or
 * starts it, and compares the whole message, so a change of wording in the container must be made
 * here too. A FAIL after the failing call keeps a missing exception from passing unnoticed. The
 * types sit in several namespaces because the messages print qualified names.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/di/Context.h"

namespace di = engine::di;

namespace Game::Data {
struct DataController {};
}  // namespace Game::Data

namespace Game::Controller {
struct GameController {
  using Deps = di::Deps<Game::Data::DataController>;
  explicit GameController(Game::Data::DataController&) {}
};
}  // namespace Game::Controller

namespace VarnelCommon::Common::Controller {
// Shares its short name with the class above. A lookup or message going by the short name alone
// would mix the two up.
struct GameController {};
}  // namespace VarnelCommon::Common::Controller

namespace UI {
struct HudController : di::IInitializable {
  using Deps = di::Deps<Game::Controller::GameController>;
  explicit HudController(Game::Controller::GameController&) {}
  void Initialize() override {}
};
}  // namespace UI

namespace Errors {

TEST(DiErrors, TypeNamesAreFullyQualifiedAndDistinct) {
  EXPECT_EQ(di::TypeName<Game::Controller::GameController>(), "Game::Controller::GameController");
  // The const is dropped from the name.
  EXPECT_EQ(di::TypeName<const VarnelCommon::Common::Controller::GameController>(),
            "VarnelCommon::Common::Controller::GameController");

  di::Context context("Project");
  context.Bind<VarnelCommon::Common::Controller::GameController>().AsSingle();
  // A binding for the namesake does not answer this request, and TryResolve reports a missing
  // binding as null where Resolve throws.
  EXPECT_EQ(context.TryResolve<Game::Controller::GameController>(), nullptr);
}

TEST(DiErrors, AMissingBindingNamesTheTypeTheRequesterAndTheContexts) {
  // The UI scene without the game scene under it: its context fails to start.
  di::Context project("Project");
  di::Context ui("Ui", project);
  // Nothing is missing yet at this point. HudController is initializable, so Start has to make it,
  // and only then is its constructor's GameController looked for, first in Ui and then in Project.
  ui.BindInterfacesTo<UI::HudController>().AsSingle();
  try {
    ui.Start();
    FAIL() << "expected an error";
  } catch (const di::MissingBindingError& e) {
    EXPECT_STREQ(e.what(),
                 "Missing binding for 'Game::Controller::GameController' requested by 'UI::HudController' in "
                 "context 'Ui' (searched 'Ui' -> 'Project')");
  }

  // Asked for directly, there is no requester.
  di::Context game("Game", project);
  game.Bind<Game::Controller::GameController>().AsSingle();
  try {
    // GameController needs this type as well, but it is not being made here, so the message names
    // no requester.
    game.Resolve<Game::Data::DataController>();
    FAIL() << "expected an error";
  } catch (const di::MissingBindingError& e) {
    EXPECT_STREQ(
        e.what(),
        "Missing binding for 'Game::Data::DataController' in context 'Game' (searched 'Game' -> 'Project')");
  }
}

struct PlayerInputSettings {};

TEST(DiErrors, ASingleRequestForATypeBoundTwiceIsAmbiguous) {
  di::Context context("Game");
  context.Bind<PlayerInputSettings>().AsSingle();
  context.Bind<PlayerInputSettings>().AsSingle();
  try {
    context.Resolve<PlayerInputSettings>();
    FAIL() << "expected an error";
  } catch (const di::AmbiguousBindingError& e) {
    EXPECT_STREQ(
        e.what(),
        "'Errors::PlayerInputSettings' is bound 2 times in context 'Game' but one instance was requested");
  }
  // Null stands for no binding only; two bindings are an error here too.
  EXPECT_THROW(context.TryResolve<PlayerInputSettings>(), di::AmbiguousBindingError);
  EXPECT_EQ(context.ResolveAll<PlayerInputSettings>().size(), 2u);
}

// Declared ahead because B names it in its Deps before it is defined.
struct C;
struct A {
  using Deps = di::Deps<struct B>;
  explicit A(B&) {}
};
struct B {
  using Deps = di::Deps<C>;
  explicit B(C&) {}
};
struct C {
  using Deps = di::Deps<A>;
  explicit C(A&) {}
};

// Needs its own single back through method injection: allowed, it is already made.
struct Model {
  // Runs once the Model exists, unlike a constructor argument, which must be ready before it.
  void Construct(struct View& v) { view = &v; }
  View* view = nullptr;
};
struct View {
  using Deps = di::Deps<Model>;
  explicit View(Model& m) : model(&m) {}
  Model* model;
};

TEST(DiErrors, AConstructorCycleNamesTheChain) {
  di::Context context("Game");
  context.Bind<A>().AsSingle();
  context.Bind<B>().AsTransient();
  context.Bind<C>().AsSingle();
  try {
    // The chain starts with the requested type and ends where that type turns up again: B needs C,
    // C needs A, A needs B. B is transient, so the cycle has to be noticed without a stored single
    // of B.
    context.Resolve<B>();
    FAIL() << "expected an error";
  } catch (const di::CycleError& e) {
    EXPECT_STREQ(
        e.what(),
        "Dependency cycle in context 'Game': 'Errors::B' -> 'Errors::C' -> 'Errors::A' -> 'Errors::B'");
  }

  // The same context is used on after the error, so a failed resolve must not leave it believing
  // that something is still being made.
  context.Bind<Model>().AsSingle();
  context.Bind<View>().AsSingle();
  // Model is constructed first, then its Construct asks for a View, whose constructor is given
  // that same Model although its injection has not finished.
  Model& model = context.Resolve<Model>();
  EXPECT_EQ(model.view->model, &model);
}

class ISaveable {
 public:
  virtual ~ISaveable() = default;
  virtual void Save() = 0;
};

TEST(DiErrors, BindingsThatCannotMakeTheirObjectSaySo) {
  di::Context context("Game");
  // An abstract type with no further instruction is accepted when bound and reported only when
  // resolved.
  context.Bind<ISaveable>();
  // A creation method that yields null is an error, not an empty result passed on to the caller.
  context.Bind<PlayerInputSettings>().FromMethod([](di::Context&) -> PlayerInputSettings* { return nullptr; },
                                                 di::Injection::Skip);
  try {
    context.Resolve<ISaveable>();
    FAIL() << "expected an error";
  } catch (const di::Error& e) {
    EXPECT_STREQ(e.what(),
                 "No way to make 'Errors::ISaveable' in context 'Game': bind it To<...>(), FromInstance or "
                 "FromMethod");
  }
  try {
    context.Resolve<PlayerInputSettings>();
    FAIL() << "expected an error";
  } catch (const di::Error& e) {
    EXPECT_STREQ(e.what(),
                 "The creation method of 'Errors::PlayerInputSettings' returned null in context 'Game'");
  }
}

}  // namespace Errors
