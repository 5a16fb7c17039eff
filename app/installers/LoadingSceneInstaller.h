// Bindings of the loading scene: the bar and the initer that loads the game.
#pragma once

#include "app/LoadingBarWidget.h"
#include "engine/contexts/MonoInstaller.h"
#include "engine/core/AuthoredData.h"

namespace Core::Installers {

class LoadingSceneInstaller : public engine::contexts::MonoInstaller {
 public:
  Core::Scenes::LoadingBarWidget* loadingBarWidget = nullptr;

  static void Describe(engine::FieldList<LoadingSceneInstaller>& f) {
    f.Add("loadingBarWidget", &LoadingSceneInstaller::loadingBarWidget);
  }

  void InstallBindings(engine::di::Context& context) override;
};

}  // namespace Core::Installers
