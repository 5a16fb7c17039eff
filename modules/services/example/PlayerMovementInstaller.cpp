/*
 * Binds the settings and the model factory, one shared instance of each.
 */
#include "modules/services/example/PlayerMovementInstaller.h"

#include "engine/contexts/SceneBindings.h"
#include "engine/di/BindingBuilder.h"
#include "engine/di/Context.h"
#include "modules/services/example/MovementModelsFactory.h"
#include "modules/services/example/MovementSettings.h"

namespace VarnelCommon::Movement {

void PlayerMovementInstaller::InstallBindings(engine::di::Context& context) {
  // The settings come from a resource as plain data, so injection into them is skipped.
  context.Bind<MovementSettings>()
      .FromMethod(engine::contexts::FromResource<MovementSettings>("MovementSettings"),
                  engine::di::Injection::Skip)
      .AsSingle();
  // Binding the interfaces too exposes the factory as an IDisposable, and its Dispose is what
  // stops the models it made.
  context.BindInterfacesAndSelfTo<MovementModelsFactory>().AsSingle();
}

}  // namespace VarnelCommon::Movement
