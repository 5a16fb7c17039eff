/*
 * Fills a context with the one-finger input: a settings object loaded as a resource, then a touch
 * input class bound under its interfaces. Each is a single instance, so the subscriptions of
 * different users meet in the same input object.
 */
#include "game/creation/input/PlayerInputInstallers.h"

#include "engine/contexts/SceneBindings.h"
#include "engine/di/Context.h"
#include "game/creation/input/PlayerInputSettings.h"
#include "game/creation/input/TouchPlayerInputs.h"

namespace Game::Input {

void MyPlayerInputInstaller::InstallBindings(engine::di::Context& context) {
  using VarnelCommon::PlayerInput::PlayerInputSettings;
  // Injection::Skip leaves the loaded settings as plain data, with no dependencies filled in.
  context.Bind<PlayerInputSettings>()
      .FromMethod(engine::contexts::FromResource<PlayerInputSettings>("MyPlayerInputSettings"),
                  engine::di::Injection::Skip)
      .AsSingle();
  context.BindInterfacesTo<MyTouchPushPlayerInput>().AsSingle();
}

}  // namespace Game::Input

namespace VarnelCommon::PlayerInput {

void PlayerInputInstaller::InstallBindings(engine::di::Context& context) {
  context.Bind<PlayerInputSettings>()
      .FromMethod(engine::contexts::FromResource<PlayerInputSettings>("PlayerInputSettings"),
                  engine::di::Injection::Skip)
      .AsSingle();
  context.BindInterfacesTo<TouchPushPlayerInput>().AsSingle();
}

}  // namespace VarnelCommon::PlayerInput
