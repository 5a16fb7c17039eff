// The shop's installers: the dependency installer binds the model, controller, unlock manager,
// the pool holder and the pools of pages and list elements; the settings installer binds the
// catalogue. A game adds its own IUnlockService bindings (and an IRewardManager) beside them.
#pragma once

#include <cstdint>

#include "engine/contexts/MonoInstaller.h"
#include "engine/core/AuthoredData.h"
#include "modules/shop/ShopItems.h"

namespace VarnelCommon::Shop {

class ShopShowroomPage;
class ShopListElement;

class ShopDependencyInstaller : public engine::contexts::MonoInstaller {
 public:
  void InstallBindings(engine::di::Context& context) override;

  engine::Transform* objectPoolHolder = nullptr;  // where pooled pages and elements wait
  engine::TemplateRef shopShowroomPageTemplate;
  std::int32_t shopShowroomPagePoolInitSize = 0;
  engine::TemplateRef shopListElementTemplate;
  std::int32_t shopListElementPoolInitSize = 0;

  static void Describe(engine::FieldList<ShopDependencyInstaller>& f) {
    f.Add("objectPoolHolder", &ShopDependencyInstaller::objectPoolHolder)
        .Add("shopShowroomPageTemplate", &ShopDependencyInstaller::shopShowroomPageTemplate)
        .Add("shopShowroomPagePoolInitSize", &ShopDependencyInstaller::shopShowroomPagePoolInitSize)
        .Add("shopListElementTemplate", &ShopDependencyInstaller::shopListElementTemplate)
        .Add("shopListElementPoolInitSize", &ShopDependencyInstaller::shopListElementPoolInitSize);
  }

 private:
  template <class T>
  T* MakePooled(engine::di::Context& context, const engine::TemplateRef& source, const char* what);
};

class ShopSettingsInstaller : public engine::contexts::MonoInstaller {
 public:
  void InstallBindings(engine::di::Context& context) override;

  ShopConfiguration* shopConfiguration = nullptr;  // a settings object by resource name; required

  static void Describe(engine::FieldList<ShopSettingsInstaller>& f) {
    f.Add("shopConfiguration", &ShopSettingsInstaller::shopConfiguration);
  }
};

}  // namespace VarnelCommon::Shop
