/*
 * Shares two authored settings objects as existing instances, so the container creates neither.
 * Both references are checked before the first Bind, so a missing one leaves nothing half
 * installed.
 */
#include "app/installers/SettingsInstaller.h"

#include <stdexcept>

#include "engine/di/Context.h"

namespace Core::Installers {

void SettingsInstaller::InstallBindings(engine::di::Context& context) {
  if (levelReward == nullptr) throw std::runtime_error("SettingsInstaller: levelReward is not set");
  if (versionComparerSettings == nullptr)
    throw std::runtime_error("SettingsInstaller: versionComparerSettings is not set");
  context.Bind<Game::Data::LevelReward>().FromInstance(*levelReward);
  context.Bind<UI::AppUpdate::AppVersionComparerSettings>().FromInstance(*versionComparerSettings);
}

}  // namespace Core::Installers
