/*
 * Wires the shop example into the container and makes its components creatable by name.
 * InstallBindings binds the ways of unlocking goods and passes the authored purse amounts on to
 * the starter purse.
 */
#include "modules/shop/example/ShopExample.h"

#include "engine/contexts/ContextTypes.h"
#include "engine/di/Context.h"
#include "modules/shop/ShopTypes.h"
#include "modules/shop/example/ExampleShopScreen.h"
#include "modules/shop/example/ExampleUnlockServices.h"

namespace VarnelCommon::Shop::Example {

void ExampleShopInstaller::InstallBindings(engine::di::Context& context) {
  // ExampleRewardUnlockService names IRewardManager in its Deps; this binding supplies it.
  context.Bind<IRewardManager>().To<AdsRewardManager>().AsSingle();
  // The order the unlock manager asks them in.
  context.BindInterfacesTo<ExampleRewardUnlockService>().AsSingle();
  context.BindInterfacesTo<ExampleCoinsUnlockService>().AsSingle();
  context.BindInterfacesTo<ExampleKeysUnlockService>().AsSingle();
  // The amounts are copied into the callback, so it does not reach back into the installer when it
  // runs. They replace the purse's own 200 and 2.
  context.BindInterfacesTo<ExampleStarterPurse>().AsSingle().OnInstantiated(
      [coins = starterCoins, keys = starterKeys](engine::di::Context&, ExampleStarterPurse& purse) {
        purse.coins = coins;
        purse.keys = keys;
      });
}

void RegisterShopExampleTypes(engine::TypeRegistry& types) {
  RegisterShopTypes(types);
  engine::contexts::RegisterComponent<ExampleShopInstaller>(types, "ExampleShopInstaller");
  engine::contexts::RegisterComponent<ExampleShopScreen>(types, "ExampleShopScreen");
}

}  // namespace VarnelCommon::Shop::Example
