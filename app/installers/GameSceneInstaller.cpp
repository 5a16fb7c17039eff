#include "app/installers/GameSceneInstaller.h"

#include "app/GameController.h"
#include "app/LevelController.h"
#include "app/SceneIniters.h"
#include "app/SignalsController.h"
#include "engine/di/Context.h"

namespace Core::Installers {

void GameSceneInstaller::InstallBindings(engine::di::Context& context) {
  // The initer is bound first: the player's record exists before anything reads it.
  context.BindInterfacesTo<Scenes::GameSceneIniter>().AsSingle().NonLazy();
  context.Bind<Game::Controllers::LevelController>().AsSingle().NonLazy();
  context.Bind<Game::Controllers::SignalsController>().AsSingle().NonLazy();
  context.BindInterfacesAndSelfTo<Game::Controller::GameController>().AsSingle().NonLazy();
}

}  // namespace Core::Installers
