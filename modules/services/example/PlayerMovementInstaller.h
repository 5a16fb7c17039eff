// Binds the movement example's settings (resource "MovementSettings") and its model factory.
// The context must also see an IPlayerInput (a touch input installer).
#pragma once

#include "engine/contexts/MonoInstaller.h"
#include "engine/core/AuthoredData.h"

namespace VarnelCommon::Movement {

class PlayerMovementInstaller : public engine::contexts::MonoInstaller {
 public:
  void InstallBindings(engine::di::Context& context) override;
};

}  // namespace VarnelCommon::Movement
