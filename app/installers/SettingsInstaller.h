// Binds the authored settings objects the windows read: the victory window's level reward.
#pragma once

#include "engine/contexts/MonoInstaller.h"
#include "engine/core/AuthoredData.h"
#include "game/creation/data/LevelsData.h"

namespace Core::Installers {

class SettingsInstaller : public engine::contexts::MonoInstaller {
 public:
  // A settings object by resource name; required.
  Game::Data::LevelReward* levelReward = nullptr;

  void InstallBindings(engine::di::Context& context) override;

  static void Describe(engine::FieldList<SettingsInstaller>& f) {
    f.Add("levelReward", &SettingsInstaller::levelReward);
  }
};

}  // namespace Core::Installers
