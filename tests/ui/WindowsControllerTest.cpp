// The windows controller's registry and stack rules, with views on a bare engine, and the
// commands as the UI scene's context builds them.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/di/Context.h"
#include "ui/windows/HideWindowCommand.h"
#include "ui/windows/ShowModalWindowCommand.h"
#include "ui/windows/ShowWindowCommand.h"
#include "ui/windows/WindowsController.h"

namespace {

using UI::Windows::BaseWindowController;
using UI::Windows::BaseWindowView;
using UI::Windows::WindowsController;

// Counts the controller hooks; the view does the showing and hiding.
class CountingWindow : public BaseWindowController {
 public:
  explicit CountingWindow(BaseWindowView& view) : BaseWindowController(view) {}
  // Counts the call and then lets the base class do the real showing, so the view's state and the
  // counters can be checked together.
  void ShowWindow() override {
    ++shows;
    BaseWindowController::ShowWindow();
  }
  void HideWindow() override {
    ++hides;
    BaseWindowController::HideWindow();
  }
  int shows = 0;
  int hides = 0;
};
// The windows differ only in type. The registry is keyed by type, so each one needs its own class
// to be registered and shown separately.
struct MainWindow : CountingWindow {
  using CountingWindow::CountingWindow;
};
struct GameWindow : CountingWindow {
  using CountingWindow::CountingWindow;
};
struct ModalWindow : CountingWindow {
  using CountingWindow::CountingWindow;
};
// Used only as a type argument for lookups that must fail; no object of it is made.
struct NeverRegisteredWindow : CountingWindow {
  using CountingWindow::CountingWindow;
};

// Three windows registered with one controller, their views side by side under a common parent so
// that their drawing order can be read from the sibling index.
struct Windows : ::testing::Test {
  Windows() : engine(MILLINER_SOURCE_DIR "/assets") {
    engine::Log::SetEchoToStderr(false);
    // Has to come before the views, because MakeView() attaches each of them to this object.
    root = &engine.CreateObject("Canvas", &engine.scenes().persistentScene(), true);
    main = std::make_unique<MainWindow>(MakeView("Main"));
    game = std::make_unique<GameWindow>(MakeView("Game"));
    modal = std::make_unique<ModalWindow>(MakeView("Modal"));
    windows.RegisterWindow<MainWindow>(*main);
    windows.RegisterWindow<GameWindow>(*game);
    windows.RegisterWindow<ModalWindow>(*modal);
  }
  // Shutdown is called here, in the destructor body, while the windows and their controller still
  // exist. The echo setting is global to the log, so it is put back for the tests that follow.
  ~Windows() override {
    engine.Shutdown();
    engine::Log::SetEchoToStderr(true);
  }
  // Puts a hidden view last under the canvas, so the constructor's order gives Main index 0, Game
  // 1 and Modal 2.
  BaseWindowView& MakeView(const char* name) {
    engine::GameObject& object = engine.CreateObject(name, &engine.scenes().persistentScene(), true);
    object.transform().SetParent(&root->transform());
    object.SetActive(false);
    return object.AddComponent<BaseWindowView>();
  }
  static bool Shown(const CountingWindow& w) { return w.baseWindowView.gameObject().activeSelf(); }
  // Lists the open windows from the bottom up; the last entry is the current one.
  std::vector<BaseWindowController*> Stack() const { return windows.openedWindows(); }

  engine::Engine engine;
  engine::GameObject* root = nullptr;
  std::unique_ptr<MainWindow> main;
  std::unique_ptr<GameWindow> game;
  std::unique_ptr<ModalWindow> modal;
  // Declared after the windows it refers to, so it is destroyed before them.
  WindowsController windows;
};

TEST_F(Windows, ShowWindowReplacesTheCurrentAndHideWindowBringsItBack) {
  windows.ShowWindow<MainWindow>();
  EXPECT_TRUE(Shown(*main));
  windows.ShowWindow<GameWindow>();
  EXPECT_FALSE(Shown(*main)) << "replaced";
  EXPECT_TRUE(Shown(*game));
  EXPECT_EQ(Stack(), (std::vector<BaseWindowController*>{main.get(), game.get()})) << "the main screen stays below";
  // Takes the top entry off and shows the one that has become current, so the caller need not name
  // the window to return to.
  windows.HideWindow();
  EXPECT_FALSE(Shown(*game));
  EXPECT_TRUE(Shown(*main)) << "the window below is shown again";
  EXPECT_EQ(windows.CurrentWindow(), main.get());
}

TEST_F(Windows, HidingTheLastWindowLeavesNoneOpenAndAnEmptyStackIgnoresHide) {
  windows.HideWindow();
  EXPECT_TRUE(Stack().empty());
  windows.ShowWindow<MainWindow>();
  windows.HideWindow();
  EXPECT_FALSE(Shown(*main));
  EXPECT_TRUE(Stack().empty());
  // The count stays at 1 because no entry was left below to show again after the hide.
  EXPECT_EQ(main->shows, 1) << "nothing is shown again";
  windows.HideWindow();
  EXPECT_EQ(main->hides, 1);
}

TEST_F(Windows, PlayFlowHideThenShowLeavesTheGameScreenAlone) {
  windows.ShowWindow<MainWindow>();
  // Hiding first removes the main window from the stack, whereas showing the game window directly
  // would have kept it below. A later hide would then have no main window to return to.
  windows.HideWindow();
  windows.ShowWindow<GameWindow>();
  EXPECT_EQ(Stack(), (std::vector<BaseWindowController*>{game.get()}));
  EXPECT_FALSE(Shown(*main));
  EXPECT_TRUE(Shown(*game));
}

TEST_F(Windows, ModalWindowKeepsTheOneBelowVisibleAndIsDrawnInFront) {
  windows.ShowWindow<GameWindow>();
  windows.ShowWindow<MainWindow>();
  // Showing a window moves its view to the end of its siblings. From Main, Game, Modal, showing
  // Game gives Main, Modal, Game, and showing Main gives Modal, Game, Main, so Main has index 2.
  EXPECT_EQ(main->baseWindowView.transform().GetSiblingIndex(), 2) << "shown last: in front";
  windows.ShowModalWindow<ModalWindow>();
  EXPECT_TRUE(Shown(*main)) << "stays visible under the modal window";
  EXPECT_TRUE(Shown(*modal));
  EXPECT_EQ(modal->baseWindowView.transform().GetSiblingIndex(), 2);
  // The window below is not only visible at the end; its hide hook was not called at all.
  EXPECT_EQ(main->hides, 0);
  windows.HideWindow();
  EXPECT_FALSE(Shown(*modal));
  EXPECT_TRUE(Shown(*main));
}

TEST_F(Windows, ShowingTheCurrentWindowAgainTakesTwoHidesToClose) {
  windows.ShowWindow<GameWindow>();
  // There is no special case for the window that is already current: it is hidden as the old one,
  // shown as the new one, and entered a second time.
  windows.ShowWindow<GameWindow>();
  EXPECT_EQ(game->hides, 1);
  EXPECT_EQ(game->shows, 2);
  EXPECT_EQ(Stack().size(), 2u);
  windows.HideWindow();
  EXPECT_TRUE(Shown(*game)) << "the entry below is the same window, shown again";
  windows.HideWindow();
  EXPECT_FALSE(Shown(*game));
  EXPECT_TRUE(Stack().empty());
}

TEST_F(Windows, UnregisteredWindowHidesTheCurrentAndNamesTheClass) {
  windows.ShowWindow<MainWindow>();
  try {
    // The current window is hidden before the type is looked up, so the exception leaves it
    // invisible yet still in the stack as the current one.
    windows.ShowWindow<NeverRegisteredWindow>();
    FAIL() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "NeverRegisteredWindow not registered in container");
  }
  EXPECT_FALSE(Shown(*main)) << "already hidden before the lookup failed";
  EXPECT_EQ(Stack(), (std::vector<BaseWindowController*>{main.get()}));
  // The modal path fails on an unknown type as well, and adds no entry either.
  EXPECT_THROW(windows.ShowModalWindow<NeverRegisteredWindow>(), std::runtime_error);
  EXPECT_EQ(Stack().size(), 1u);
}

TEST_F(Windows, RegisteringATypeTwiceFailsAndKeepsTheFirst) {
  // A second object of a type the fixture has already registered. The refusal must leave the first
  // entry in place, so the show below has to reach main and not this one.
  MainWindow other(MakeView("Other"));
  try {
    windows.RegisterWindow<MainWindow>(other);
    FAIL() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "MainWindow already registered in container");
  }
  windows.ShowWindow<MainWindow>();
  EXPECT_EQ(windows.CurrentWindow(), main.get());
  EXPECT_EQ(other.shows, 0);
}

TEST_F(Windows, TheKeyIsTheTypeNamedNotTheInstancesType) {
  // A registry of its own, because the fixture's controller already knows GameWindow and would
  // find it.
  WindowsController registry;
  registry.RegisterWindow<CountingWindow>(*game);  // a GameWindow under its base type
  // The object is a GameWindow, but it was entered under CountingWindow, and the lookup does not
  // search base or derived types.
  EXPECT_THROW(registry.ShowWindow<GameWindow>(), std::runtime_error);
  registry.ShowWindow<CountingWindow>();
  EXPECT_EQ(registry.CurrentWindow(), game.get());
}

TEST(WindowNames, SimpleNameDropsTheNamespaces) {
  struct Case {
    const char* qualified;
    const char* simple;
  };
  const Case cases[] = {{"UI::MainScreen::MainScreenWindowController", "MainScreenWindowController"},
                        {"GameScreenWindowController", "GameScreenWindowController"},
                        {"A::Box<B::C>", "Box<B::C>"}};
  // The last case shows that a "::" inside template arguments does not count: A::Box<B::C> loses
  // only A:: and becomes Box<B::C>, not C>.
  for (const Case& c : cases) EXPECT_EQ(WindowsController::SimpleName(c.qualified), c.simple) << c.qualified;
}

// The commands as the UI scene binds them: each Create is a new command on the one windows
// controller, and the controller's on-instantiated hook registers the windows.
TEST_F(Windows, ProvidersMakeNewCommandsOnTheContextsWindowsController) {
  using namespace UI::Windows;
  engine::di::Context context("ui");
  // Counts runs of the hook, to show that the controller is made late and only once.
  int registrations = 0;
  // The hook captures by reference, so it relies on the counter and the fixture's windows
  // outliving the context.
  context.Bind<WindowsController>().AsSingle().OnInstantiated([&](engine::di::Context&, WindowsController& w) {
    ++registrations;
    w.RegisterWindow<MainWindow>(*main);
    w.RegisterWindow<ModalWindow>(*modal);
  });
  context.Bind<ShowWindowCommandProvider>().AsSingle();
  context.Bind<HideWindowCommandProvider>().AsSingle();
  context.Bind<ShowModalWindowCommandProvider>().AsSingle();
  context.BindFactory<HideWindowCommand, HideWindowCommandFactory>();
  context.BindFactory<ShowWindowCommand, ShowWindowCommandFactory>();
  context.BindFactory<ShowModalWindowCommand, ShowModalWindowCommandFactory>();
  context.Start();
  EXPECT_EQ(registrations, 0) << "made on first use";

  // The first command needs the windows controller, so this is where the context makes it and the
  // hook runs.
  auto first = context.Resolve<ShowWindowCommandProvider>().Create();
  auto second = context.Resolve<ShowWindowCommandProvider>().Create();
  EXPECT_NE(first.get(), second.get());
  EXPECT_EQ(&first->windowsController, &second->windowsController);
  EXPECT_EQ(registrations, 1);
  first->Execute<MainWindow>();
  // The modal window is opened by a command from another provider, yet it lands above the main
  // window in the same stack, and the main window stays visible.
  context.Resolve<ShowModalWindowCommandProvider>().Create()->Execute<ModalWindow>();
  WindowsController& windowsController = context.Resolve<WindowsController>();
  EXPECT_EQ(windowsController.openedWindows().size(), 2u);
  EXPECT_TRUE(Shown(*main));
  // Removes the modal window only, which leaves the main window current.
  context.Resolve<HideWindowCommandProvider>().Create()->Execute();
  EXPECT_EQ(windowsController.CurrentWindow(), main.get());
  // Disposed inside the test, while the registered windows and the engine are still there; the
  // fixture takes them down afterwards.
  context.Dispose();
}

}  // namespace
