/*
 * Binds the profile model on top of the save container and adds the player's inventory and user
 * records to that container. DataContainer must already be bound, because it is resolved during
 * installation.
 */
#include "app/installers/UserProfileInstaller.h"

#include "engine/di/Context.h"
#include "persistence/BaseUserProfileModel.h"
#include "persistence/DataContainer.h"
#include "persistence/UserData.h"
#include "persistence/UserInventory.h"

namespace VarnelCommon::UserProfile::Installers {

void UserProfileInstaller::InstallBindings(engine::di::Context& context) {
  using SaveSystem::DataContainer;
  context.Bind<BaseUserProfileModel>()
      .FromMethod(
          [](engine::di::Context& c) {
            // Built by hand to pass the shared DataContainer to the constructor.
            return std::make_unique<BaseUserProfileModel>(c.Resolve<DataContainer>());
          },
          engine::di::Injection::Skip)
      .AsSingle();
  // Ownership of both records moves into the container.
  context.Resolve<DataContainer>()
      .RegisterSaveable(std::make_unique<UserInventory>())
      .RegisterSaveable(std::make_unique<UserData>());
}

}  // namespace VarnelCommon::UserProfile::Installers
