/*
 * Registers the initer under its interfaces only; NonLazy creates it although nothing asks for it.
 */
#include "app/installers/SplashSceneInstaller.h"

#include "app/SceneIniters.h"
#include "engine/di/Context.h"

namespace Core::Installers {

void SplashSceneInstaller::InstallBindings(engine::di::Context& context) {
  context.BindInterfacesTo<Scenes::SplashSceneIniter>().AsSingle().NonLazy();
}

}  // namespace Core::Installers
