/*
 * Makes one shared DataContainer available, so records registered by different installers end up
 * in the same place.
 */
#include "app/installers/SaveSystemInstaller.h"

#include "engine/di/Context.h"
#include "persistence/DataContainer.h"

namespace VarnelCommon::SaveSystem::Installers {

void SaveSystemInstaller::InstallBindings(engine::di::Context& context) {
  context.Bind<DataContainer>().AsSingle();
}

}  // namespace VarnelCommon::SaveSystem::Installers
