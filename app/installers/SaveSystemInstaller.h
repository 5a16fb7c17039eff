// Binds the save container; runs before every installer that registers a saved record.
#pragma once

#include "engine/contexts/MonoInstaller.h"
#include "engine/core/AuthoredData.h"

namespace VarnelCommon::SaveSystem::Installers {

class SaveSystemInstaller : public engine::contexts::MonoInstaller {
 public:
  void InstallBindings(engine::di::Context& context) override;
};

}  // namespace VarnelCommon::SaveSystem::Installers
