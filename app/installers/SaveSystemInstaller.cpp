#include "app/installers/SaveSystemInstaller.h"

#include "engine/di/Context.h"
#include "engine/platform/DataFolder.h"
#include "persistence/DataContainer.h"

namespace VarnelCommon::SaveSystem::Installers {

void SaveSystemInstaller::InstallBindings(engine::di::Context& context) {
  context.Bind<DataContainer>()
      .FromMethod(
          [](engine::di::Context& c) {
            return std::make_unique<DataContainer>(c.Resolve<engine::DataFolder>());
          },
          engine::di::Injection::Skip)
      .AsSingle();
}

}  // namespace VarnelCommon::SaveSystem::Installers
