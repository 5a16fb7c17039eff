/*
 * Binds the authored loading bar as an existing instance, then the scene's initer, which is
 * created without being asked for. A missing bar throws before anything is bound.
 */
#include "app/installers/LoadingSceneInstaller.h"

#include "app/SceneIniters.h"
#include "engine/core/Log.h"
#include "engine/di/Context.h"

namespace Core::Installers {

void LoadingSceneInstaller::InstallBindings(engine::di::Context& context) {
  if (loadingBarWidget == nullptr)
    throw std::runtime_error("LoadingSceneInstaller: loadingBarWidget is not set");
  context.Bind<Scenes::LoadingBarWidget>().FromInstance(*loadingBarWidget);
  context.BindInterfacesTo<Scenes::LoadingSceneIniter>().AsSingle().NonLazy();
}

}  // namespace Core::Installers
