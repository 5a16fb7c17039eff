// Binds the shared package's saving game controller, made on a new scene object when first
// asked for. The game saves through AppController and never asks for it.
#pragma once

#include "engine/contexts/MonoInstaller.h"
#include "engine/core/AuthoredData.h"

namespace VarnelCommon::Common::Installers {

class CommonInstaller : public engine::contexts::MonoInstaller {
 public:
  void InstallBindings(engine::di::Context& context) override;
};

}  // namespace VarnelCommon::Common::Installers
