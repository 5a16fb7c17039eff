// Bindings of the splash scene: its initer, which moves on to the loading scene.
#pragma once

#include "engine/contexts/MonoInstaller.h"
#include "engine/core/AuthoredData.h"

namespace Core::Installers {

class SplashSceneInstaller : public engine::contexts::MonoInstaller {
 public:
  void InstallBindings(engine::di::Context& context) override;
};

}  // namespace Core::Installers
