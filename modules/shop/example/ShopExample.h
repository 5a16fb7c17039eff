// The shop module's example scene (`milliner --example shop`): a shop of hat styles with two
// inventories, paid in coins or keys or unlocked by a rewarded video. The installer binds the
// example's unlock services (reward first, then coins, then keys) and the starter purse.
#pragma once

#include "engine/contexts/MonoInstaller.h"
#include "engine/core/AuthoredData.h"
#include "engine/core/TypeRegistry.h"

namespace VarnelCommon::Shop::Example {

class ExampleShopInstaller : public engine::contexts::MonoInstaller {
 public:
  void InstallBindings(engine::di::Context& context) override;

  std::int32_t starterCoins = 200;  // a new player's purse
  std::int32_t starterKeys = 2;

  static void Describe(engine::FieldList<ExampleShopInstaller>& f) {
    f.Add("starterCoins", &ExampleShopInstaller::starterCoins)
        .Add("starterKeys", &ExampleShopInstaller::starterKeys);
  }
};

// The module's types and the example's, for the scene and resource files.
void RegisterShopExampleTypes(engine::TypeRegistry& types);

}  // namespace VarnelCommon::Shop::Example
