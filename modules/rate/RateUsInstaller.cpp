/*
 * Validates the authored fields, then binds the rate prompt's objects as singles, so the service,
 * the flavour and the controller share the same instances and their event subscriptions meet.
 */
#include "modules/rate/RateUsInstaller.h"

#include <memory>
#include <stdexcept>

#include "engine/contexts/SceneBindings.h"
#include "engine/di/BindingBuilder.h"
#include "engine/di/Context.h"
#include "modules/rate/IRateUs.h"
#include "modules/rate/RateUsData.h"
#include "modules/rate/RateUsModel.h"
#include "modules/rate/RateUsPopupController.h"
#include "modules/rate/RateUsPopupModel.h"
#include "modules/rate/RateUsPopupView.h"
#include "modules/rate/RateUsService.h"

namespace VarnelCommon::RateUs::Installers {

void RateUsInstaller::InstallBindings(engine::di::Context& context) {
  // The comparison is exact: "android" or an empty string throws here, before anything is bound.
  if (flavour != "Android" && flavour != "iOS")
    throw std::runtime_error("RateUsInstaller: flavour '" + flavour + "' is neither \"Android\" nor \"iOS\"");
  context.Bind<RateUsModel>().AsSingle();
  context.Bind<RateUsService>().AsSingle();
  // The view is a scene component, so it is looked up in the hierarchy instead of being
  // constructed. It declares no Deps, and injection is skipped.
  context.Bind<RateUsPopupView>()
      .FromMethod(engine::contexts::FromHierarchy<RateUsPopupView>(), engine::di::Injection::Skip)
      .AsSingle();
  context.Bind<RateUsPopupModel>().AsSingle();
  // The interfaces are bound along with the class because Initialize and Dispose, which connect
  // the view's events, belong to IInitializable and IDisposable.
  context.BindInterfacesAndSelfTo<RateUsPopupController>().AsSingle();
  if (flavour == "iOS")
    context.Bind<IRateUs>().To<IosRateUs>().AsSingle();
  else
    context.Bind<IRateUs>().To<AndroidRateUs>().AsSingle();
  // This resolves during the install, so the DataContainer must already be available to the
  // context at this point.
  auto& dataContainer = context.Resolve<SaveSystem::DataContainer>();
  // The record outlives the scene: a scene installed again goes on with the one registered.
  if (!dataContainer.IsRegistered<RateUsData>())
    dataContainer.RegisterSaveable(std::make_unique<RateUsData>());
}

void RateSettingsInstaller::InstallBindings(engine::di::Context& context) {
  // Stops the install with a clear message, since the binding below dereferences the pointer.
  if (config == nullptr) throw std::runtime_error("RateSettingsInstaller: config is not set");
  context.Bind<RateUsConfig>().FromInstance(*config);
}

}  // namespace VarnelCommon::RateUs::Installers
