// Binds the authored settings objects the windows read: the victory window's level reward
// and the app-update window's store pages.
#pragma once

#include "engine/contexts/MonoInstaller.h"
#include "engine/core/AuthoredData.h"
#include "game/creation/data/LevelsData.h"
#include "ui/appupdate/AppVersionComparerSettings.h"

namespace Core::Installers {

class SettingsInstaller : public engine::contexts::MonoInstaller {
 public:
  // A settings object by resource name; required.
  Game::Data::LevelReward* levelReward = nullptr;
  // A settings object by resource name; required.
  UI::AppUpdate::AppVersionComparerSettings* versionComparerSettings = nullptr;

  void InstallBindings(engine::di::Context& context) override;

  static void Describe(engine::FieldList<SettingsInstaller>& f) {
    f.Add("levelReward", &SettingsInstaller::levelReward)
        .Add("versionComparerSettings", &SettingsInstaller::versionComparerSettings);
  }
};

}  // namespace Core::Installers
