#include "app/installers/ProjectMonoInstaller.h"

#include "app/AppController.h"
#include "app/SceneLoader.h"
#include "app/base/MonoEventsBroadcaster.h"
#include "app/base/SoundController.h"
#include "app/base/SpriteAtlasesContainer.h"
#include "engine/contexts/SceneBindings.h"
#include "engine/di/Context.h"
#include "integration/analytics/EventBuffer.h"
#include "integration/analytics/EventFlusher.h"
#include "ui/hud/ResourceWidgetDataProvider.h"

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
  context.BindInterfacesAndSelfTo<AppController>().AsSingle().NonLazy();
  // The sound switch and the music are the player's across scenes.
  context.BindInterfacesAndSelfTo<Game::Controllers::SoundController>().AsSingle().NonLazy();
  // Every resource widget gets its own provider, with its own current currency.
  context.Bind<UI::Hud::ResourceWidgetDataProvider>().AsTransient();
  // Each analytics network that holds events back gets its own buffer.
  context.Bind<Integration::Scripts::Analytics::EventFlusher>().AsTransient();
  context.Bind<Integration::Scripts::Analytics::EventBuffer>().AsTransient();
}

}  // namespace Core::Installers
