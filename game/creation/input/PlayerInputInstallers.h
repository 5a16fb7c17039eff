// Installers of the one-finger input: the game's (settings "MyPlayerInputSettings", the
// pixel-hold touch variant) and the shared package's (settings "PlayerInputSettings", the
// normalised-hold touch variant). Both bind PlayerInputSettings, so only one runs per context.
#pragma once

#include "engine/contexts/MonoInstaller.h"

namespace Game::Input {

class MyPlayerInputInstaller : public engine::contexts::MonoInstaller {
 public:
  void InstallBindings(engine::di::Context& context) override;
};

}  // namespace Game::Input

namespace VarnelCommon::PlayerInput {

class PlayerInputInstaller : public engine::contexts::MonoInstaller {
 public:
  void InstallBindings(engine::di::Context& context) override;
};

}  // namespace VarnelCommon::PlayerInput
