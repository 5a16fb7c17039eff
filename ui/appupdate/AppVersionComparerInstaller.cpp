/*
 * Binds a single AppVersionComparerService, handing it applicationVersion as the extra std::string
 * that its Deps names.
 */
#include "ui/appupdate/AppVersionComparerInstaller.h"

#include "engine/di/BindingBuilder.h"
#include "engine/di/Context.h"
#include "ui/appupdate/AppVersionComparerService.h"

namespace UI::AppUpdate {

void AppVersionComparerInstaller::InstallBindings(engine::di::Context& context) {
  context.Bind<AppVersionComparerService>().AsSingle().WithArguments(applicationVersion);
}

}  // namespace UI::AppUpdate
