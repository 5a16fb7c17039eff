#include "app/installers/UiSceneInstaller.h"

#include "app/LevelController.h"
#include "app/SignalsController.h"
#include "engine/di/Context.h"

namespace Core::Installers {

void UiSceneInstaller::InstallBindings(engine::di::Context& context) {
  // The windows resolve the game scene's objects; without the game scene's context as the
  // parent this scene cannot work, so say so while installing.
  context.Resolve<Game::Controllers::SignalsController>();
  context.Resolve<Game::Controllers::LevelController>();
}

}  // namespace Core::Installers
