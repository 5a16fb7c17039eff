/*
 * Adds a single shared binding whose object comes from FromNewObject. Injection::Skip keeps the
 * container from injecting the result itself, and without NonLazy the binding alone creates
 * nothing.
 */
#include "app/installers/CommonInstaller.h"

#include "app/common/GameController.h"
#include "engine/contexts/SceneBindings.h"
#include "engine/di/Context.h"

namespace VarnelCommon::Common::Installers {

void CommonInstaller::InstallBindings(engine::di::Context& context) {
  context.Bind<Controller::GameController>()
      .FromMethod(engine::contexts::FromNewObject<Controller::GameController>(), engine::di::Injection::Skip)
      .AsSingle();
}

}  // namespace VarnelCommon::Common::Installers
