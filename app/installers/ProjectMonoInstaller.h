// Project-wide bindings: the scene loader, the sprite atlases, the engine-event broadcaster,
// the application controller (sessions and saving) and the analytics networks' event buffers.
#pragma once

#include "engine/contexts/MonoInstaller.h"
#include "engine/core/AuthoredData.h"

namespace Core::Installers {

class ProjectMonoInstaller : public engine::contexts::MonoInstaller {
 public:
  void InstallBindings(engine::di::Context& context) override;
};

}  // namespace Core::Installers
