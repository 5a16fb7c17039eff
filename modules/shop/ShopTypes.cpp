/*
 * Enters the shop's components and its two settings types, each under a fixed name, into the type
 * registry the caller passes in, so that authored content can refer to them by those names.
 */
#include "modules/shop/ShopTypes.h"

#include "engine/contexts/ContextTypes.h"
#include "modules/shop/ItemPreviewDrawer.h"
#include "modules/shop/PageIndicator.h"
#include "modules/shop/ShopInstallers.h"
#include "modules/shop/ShopListElement.h"
#include "modules/shop/ShopShowroomPage.h"
#include "modules/shop/ShopView.h"
#include "modules/shop/ShopViewListener.h"

namespace VarnelCommon::Shop {

void RegisterShopTypes(engine::TypeRegistry& types) {
  using engine::contexts::RegisterComponent;
  RegisterComponent<ShopDependencyInstaller>(types, "ShopDependencyInstaller");
  RegisterComponent<ShopSettingsInstaller>(types, "ShopSettingsInstaller");
  RegisterComponent<ShopView>(types, "ShopView");
  RegisterComponent<ShopShowroomPage>(types, "ShopShowroomPage");
  RegisterComponent<ShopListElement>(types, "ShopListElement");
  RegisterComponent<ItemPreviewDrawer>(types, "ItemPreviewDrawer");
  RegisterComponent<ShopViewListener>(types, "ShopViewListener");
  RegisterComponent<PageIndicator>(types, "PageIndicator");
  // These two are settings, not components, so they go through the registry's own RegisterSettings
  // instead of the component helper.
  types.RegisterSettings<ShopInventory>("ShopInventory");
  types.RegisterSettings<ShopConfiguration>("ShopConfiguration");
}

}  // namespace VarnelCommon::Shop
