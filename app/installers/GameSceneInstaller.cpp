/*
 * Registers the game scene's controllers, views and coin pool with its container. Views and the
 * model drawer are looked up in the scene hierarchy, while the controllers are built by the
 * container. The order of the bindings matters, because Initialize calls follow it. When the coin
 * pool needs a new coin it calls back into MakeCoin, which copies the authored template.
 */
#include "app/installers/GameSceneInstaller.h"

#include "app/SceneIniters.h"
#include "app/base/SignalsController.h"
#include "engine/contexts/SceneBindings.h"
#include "engine/di/Context.h"
#include "game/creation/controllers/DataController.h"
#include "game/creation/controllers/GameController.h"
#include "game/creation/controllers/CreationHapticsController.h"
#include "game/creation/controllers/HatCreationController.h"
#include "game/creation/controllers/LevelController.h"
#include "game/creation/controllers/PreparingHatStepController.h"
#include "game/creation/data/LevelsData.h"
#include "game/creation/guide/FirstHatGuideController.h"
#include "game/creation/steps/BurningHatStepView.h"
#include "game/creation/steps/CuttingHatStepView.h"
#include "game/creation/steps/DecorationHatStepView.h"
#include "game/creation/steps/FormingHatStepView.h"
#include "game/creation/steps/PaintingHatStepView.h"
#include "game/creation/steps/SteamingHatStepView.h"
#include "game/creation/tools/RotationController.h"
#include "game/creation/view/PreparingHatStepView.h"
#include "game/paint/ModelDrawer.h"
#include "game/trade/TradeController.h"
#include "game/trade/TradeView.h"
#include "ui/coins/CoinsSpawnerService.h"
#include "ui/coins/CoinsSpawnerView.h"
#include "ui/coins/UICoinView.h"

namespace Core::Installers {

namespace {
// Binds a view that already stands in the scene, found by a hierarchy search and then shared as
// one instance. The container skips injection because the scene context injects the scene's
// components itself.
template <class View>
void BindViewFromHierarchy(engine::di::Context& context) {
  context.Bind<View>()
      .FromMethod(engine::contexts::FromHierarchy<View>(), engine::di::Injection::Skip)
      .AsSingle();
}
}  // namespace

// Copies the coin template into the current scene and returns the coin component of the copy. The
// setup callback does the work: it finds the component, deactivates the copy and injects it, and
// passes the component out through the captured local.
UI::Coins::UICoinView* GameSceneInstaller::MakeCoin(engine::di::Context& context) {
  if (coinView == nullptr)
    throw engine::di::Error("GameSceneInstaller: no coinView template for the coin pool");
  UI::Coins::UICoinView* coin = nullptr;
  engine::Engine& engine = context.Resolve<engine::Engine>();
  engine.InstantiateInto(*coinView, &context.Resolve<engine::Scene>(), coinsParent,
                         [&](engine::GameObject& root) {
                           coin = root.GetComponentInChildren<UI::Coins::UICoinView>(true);
                           // Fails with the template's name, so a wrongly authored template can be
                           // traced instead of the pool receiving a null coin.
                           if (coin == nullptr)
                             throw engine::di::Error("GameSceneInstaller: the coinView template '" +
                                                     coinView->name() + "' has no UICoinView");
                           root.SetActive(false);  // pooled coins wait inactive
                           // The pool's binding uses Injection::Skip, so this call is what gives
                           // the components of the copy their dependencies.
                           engine::contexts::InjectTree(root, context);
                         });
  return coin;
}

void GameSceneInstaller::InstallBindings(engine::di::Context& context) {
  using namespace Game::Controllers;
  using namespace Game::View;
  // The initer is bound first: the player's record exists before anything reads it.
  context.BindInterfacesTo<Scenes::GameSceneIniter>().AsSingle().NonLazy();
  // UiSceneInstaller resolves this controller and SignalsController while it installs, so removing
  // either binding makes the UI scene fail to install.
  context.Bind<LevelController>().AsSingle().NonLazy();
  context.BindInterfacesAndSelfTo<DataController>().AsSingle().NonLazy();
  context.Bind<SignalsController>().AsSingle().NonLazy();
  context.Bind<Game::Data::LevelsData>().FromMethod(
      engine::contexts::FromResource<Game::Data::LevelsData>("LevelsData"), engine::di::Injection::Skip);
  // Transient: each object that asks for a rotation controller gets its own, so users do not share
  // one.
  context.Bind<Game::Controllers::RotationController>().AsTransient();
  // Written out instead of using BindViewFromHierarchy because it also needs NonLazy, which the
  // helper does not apply.
  context.Bind<ModelDraw::Scripts::ModelDrawer>()
      .FromMethod(engine::contexts::FromHierarchy<ModelDraw::Scripts::ModelDrawer>(),
                  engine::di::Injection::Skip)
      .AsSingle()
      .NonLazy();
  context.BindInterfacesAndSelfTo<UI::Coins::CoinsSpawnerService>().AsSingle();
  BindViewFromHierarchy<UI::Coins::CoinsSpawnerView>(context);
  // The pool starts with two coins and uses MakeCoin for each one it creates. The lambda captures
  // this installer, which therefore has to outlive the factory.
  context.BindFactory<UI::Coins::UICoinView, UI::Coins::UICoinView::Factory>().WithInitialSize(2).FromMethod(
      [this](engine::di::Context& c) { return MakeCoin(c); }, engine::di::Injection::Skip);
  // The step views and the guide pointer are not NonLazy, so their hierarchy lookup waits until
  // something resolves them.
  BindViewFromHierarchy<PreparingHatStepView>(context);
  BindViewFromHierarchy<SteamingHatStepView>(context);
  BindViewFromHierarchy<CuttingHatStepView>(context);
  BindViewFromHierarchy<PaintingHatStepView>(context);
  BindViewFromHierarchy<FormingHatStepView>(context);
  BindViewFromHierarchy<BurningHatStepView>(context);
  BindViewFromHierarchy<DecorationHatStepView>(context);
  BindViewFromHierarchy<GuidePointerView>(context);
  // The trade panel is reached both as itself and through the interface its controller holds.
  context.BindInterfacesAndSelfTo<TradeView>()
      .FromMethod(engine::contexts::FromHierarchy<TradeView>(), engine::di::Injection::Skip)
      .AsSingle();
  // Each step controller is one instance reachable by its own type and by its interfaces. None is
  // marked NonLazy, unlike the controllers bound after them.
  context.BindInterfacesAndSelfTo<PreparingHatStepController>().AsSingle();
  context.BindInterfacesAndSelfTo<SteamingHatStepController>().AsSingle();
  context.BindInterfacesAndSelfTo<CuttingHatStepController>().AsSingle();
  context.BindInterfacesAndSelfTo<PaintingHatStepController>().AsSingle();
  context.BindInterfacesAndSelfTo<FormingHatStepController>().AsSingle();
  context.BindInterfacesAndSelfTo<BurningHatStepController>().AsSingle();
  context.BindInterfacesAndSelfTo<DecorationHatStepController>().AsSingle();
  // From here on the controllers are NonLazy: they are created with the scene even if no other
  // object asks for them.
  context.BindInterfacesAndSelfTo<TradeController>().AsSingle().NonLazy();
  context.BindInterfacesAndSelfTo<HatCreationController>().AsSingle().NonLazy();
  context.BindInterfacesAndSelfTo<FirstHatGuideController>().AsSingle().NonLazy();
  context.BindInterfacesAndSelfTo<CreationHapticsController>().AsSingle().NonLazy();
  // Bound last, so any Initialize it has runs after those of the bindings above. The name is
  // qualified because it lives in Game::Controller, not in the Game::Controllers namespace opened
  // at the top of this method.
  context.BindInterfacesAndSelfTo<Game::Controller::GameController>().AsSingle().NonLazy();
}

}  // namespace Core::Installers
