// Bindings of the game scene, in the order their Initialize calls run.
#pragma once

#include "engine/contexts/MonoInstaller.h"
#include "engine/core/AuthoredData.h"

namespace Core::Installers {

class GameSceneInstaller : public engine::contexts::MonoInstaller {
 public:
  void InstallBindings(engine::di::Context& context) override;
};

}  // namespace Core::Installers
