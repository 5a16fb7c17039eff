// Bindings of the UI scene, whose context's parent is the game scene's.
#pragma once

#include "engine/contexts/MonoInstaller.h"
#include "engine/core/AuthoredData.h"

namespace Core::Installers {

class UiSceneInstaller : public engine::contexts::MonoInstaller {
 public:
  void InstallBindings(engine::di::Context& context) override;
};

}  // namespace Core::Installers
