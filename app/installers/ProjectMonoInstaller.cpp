#include "app/installers/ProjectMonoInstaller.h"

#include "app/SceneLoader.h"
#include "app/SpriteAtlasesContainer.h"
#include "app/base/MonoEventsBroadcaster.h"
#include "engine/contexts/SceneBindings.h"
#include "engine/di/Context.h"

namespace Core::Installers {

void ProjectMonoInstaller::InstallBindings(engine::di::Context& context) {
  using engine::di::Injection;
  context.Bind<Scenes::SceneLoader>().AsSingle();
  context.Bind<Sprites::SpriteAtlasesContainer>()
      .FromMethod(engine::contexts::FromResource<Sprites::SpriteAtlasesContainer>("SpriteAtlasesContainer"),
                  Injection::Skip)
      .AsSingle();
  context.Bind<MonoEventsBroadcaster>()
      .FromMethod(engine::contexts::FromTemplateCopy<MonoEventsBroadcaster>("MonoEventsBroadcaster"),
                  Injection::Skip)
      .AsSingle()
      .NonLazy();
}

}  // namespace Core::Installers
