/*
 * Registers the UI scene's windows, window commands and HUD with its container. Installation first
 * checks that the parent context supplies the game scene's controllers, then binds each window's
 * view, its model if it has one, and its controller. WindowsController receives the window
 * controllers when it is itself created, not while the bindings are installed. Command factories
 * come last, next to shared instances of the same commands.
 */
#include "app/installers/UiSceneInstaller.h"

#include "app/base/SignalsController.h"
#include "engine/contexts/SceneBindings.h"
#include "engine/di/Context.h"
#include "game/creation/controllers/LevelController.h"
#include "ui/appupdate/AppUpdateWindowController.h"
#include "ui/gamescreen/GameScreenWindowController.h"
#include "ui/hud/HudController.h"
#include "ui/hud/HudModel.h"
#include "ui/hud/HudView.h"
#include "ui/mainscreen/MainScreenWindowController.h"
#include "ui/noads/NoAdsWindowController.h"
#include "ui/restart/RestartWindowController.h"
#include "ui/victory/VictoryWindowController.h"
#include "ui/windows/HideWindowCommand.h"
#include "ui/windows/ShowModalWindowCommand.h"
#include "ui/windows/ShowWindowCommand.h"
#include "ui/windows/UiSceneController.h"
#include "ui/windows/WindowsController.h"

namespace Core::Installers {

namespace {
// The scene context injects the scene's components itself.
template <class T>
void BindFromHierarchy(engine::di::Context& context) {
  // AsSingle keeps the component that was found, so later resolves share it instead of searching
  // again.
  context.Bind<T>().FromMethod(engine::contexts::FromHierarchy<T>(), engine::di::Injection::Skip).AsSingle();
}

// Binds the three parts of a window: the view is found in the scene, the model is built by the
// container, and the controller is created eagerly under its own type and its interfaces. Windows
// without a model cannot use this and are bound by hand.
template <class View, class Model, class Controller>
void BindWindow(engine::di::Context& context) {
  BindFromHierarchy<View>(context);
  context.Bind<Model>().AsSingle();
  context.BindInterfacesAndSelfTo<Controller>().AsSingle().NonLazy();
}
}  // namespace

void UiSceneInstaller::InstallBindings(engine::di::Context& context) {
  using namespace UI::Windows;
  using UI::AppUpdate::AppUpdateWindowController;
  using UI::AppUpdate::AppUpdateWindowView;
  using UI::GameScreen::GameScreenWindowController;
  using UI::MainScreen::MainScreenWindowController;
  using UI::NoAds::NoAdsWindowController;
  using UI::NoAds::NoAdsWindowView;
  using UI::Restart::RestartWindowController;
  using UI::Victory::VictoryWindowController;
  // The windows resolve the game scene's objects; without the game scene's context as the
  // parent this scene cannot work, so say so while installing.
  context.Resolve<Game::Controllers::SignalsController>();
  // The results are dropped because only the lookup matters. GameSceneInstaller binds both types,
  // so its bindings must be in place before this method runs.
  context.Resolve<Game::Controllers::LevelController>();

  // Windows, one after the other; the update prompt and the no-ads notice have no model.
  BindFromHierarchy<AppUpdateWindowView>(context);
  // NonLazy matches what BindWindow does for the other window controllers.
  context.BindInterfacesAndSelfTo<AppUpdateWindowController>().AsSingle().NonLazy();
  BindWindow<UI::MainScreen::MainScreenWindowView, UI::MainScreen::MainScreenWindowModel,
             MainScreenWindowController>(context);
  BindWindow<UI::GameScreen::GameScreenWindowView, UI::GameScreen::GameScreenWindowModel,
             GameScreenWindowController>(context);
  BindWindow<UI::Victory::VictoryWindowView, UI::Victory::VictoryWindowModel, VictoryWindowController>(
      context);
  BindWindow<UI::Restart::RestartWindowView, UI::Restart::RestartWindowModel, RestartWindowController>(
      context);
  BindFromHierarchy<NoAdsWindowView>(context);
  context.BindInterfacesAndSelfTo<NoAdsWindowController>().AsSingle().NonLazy();
  // The callback runs once the shared WindowsController has been made, and resolves every window
  // controller at that point. It uses the context it is handed instead of capturing the local one,
  // since it can run after this method has returned.
  context.Bind<WindowsController>().AsSingle().OnInstantiated(
      [](engine::di::Context& c, WindowsController& w) {
        // Each window is registered under its controller's type. A new window needs a line here
        // besides its bindings, or WindowsController will not be given it.
        w.RegisterWindow<RestartWindowController>(c.Resolve<RestartWindowController>());
        w.RegisterWindow<VictoryWindowController>(c.Resolve<VictoryWindowController>());
        w.RegisterWindow<MainScreenWindowController>(c.Resolve<MainScreenWindowController>());
        w.RegisterWindow<GameScreenWindowController>(c.Resolve<GameScreenWindowController>());
        w.RegisterWindow<AppUpdateWindowController>(c.Resolve<AppUpdateWindowController>());
        w.RegisterWindow<NoAdsWindowController>(c.Resolve<NoAdsWindowController>());
      });
  // Resolving a command type directly gives this shared instance; code that needs a separate one
  // for each use must go through the factories bound at the end.
  context.Bind<ShowWindowCommand>().AsSingle();
  context.Bind<HideWindowCommand>().AsSingle();
  context.Bind<ShowModalWindowCommand>().AsSingle();
  context.Bind<ShowWindowCommandProvider>().AsSingle();
  context.Bind<HideWindowCommandProvider>().AsSingle();
  context.Bind<ShowModalWindowCommandProvider>().AsSingle();
  BindFromHierarchy<UiSceneController>(context);

  // HUD.
  BindFromHierarchy<UI::Hud::HudView>(context);
  context.Bind<UI::Hud::HudModel>().AsSingle();
  // Unlike the window controllers, this one is not NonLazy, so it is created only when something
  // resolves it by type or interface.
  context.BindInterfacesAndSelfTo<UI::Hud::HudController>().AsSingle();

  // Factories: each use of a command gets a new one.
  context.BindFactory<HideWindowCommand, HideWindowCommandFactory>();
  context.BindFactory<ShowWindowCommand, ShowWindowCommandFactory>();
  context.BindFactory<ShowModalWindowCommand, ShowModalWindowCommandFactory>();
}

}  // namespace Core::Installers
