/*
 * Binds one shared VibrationController under its own type and its interfaces, which is how the
 * container sees it as an IInitializable.
 */
#include "modules/services/VibrationInstaller.h"

#include "engine/di/BindingBuilder.h"
#include "engine/di/Context.h"
#include "modules/services/VibrationController.h"

namespace VarnelCommon::Vibration {

void VibrationInstaller::InstallBindings(engine::di::Context& context) {
  context.BindInterfacesAndSelfTo<VibrationController>().AsSingle().NonLazy();
}

}  // namespace VarnelCommon::Vibration
