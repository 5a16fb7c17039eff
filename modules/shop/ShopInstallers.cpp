/*
 * Binds the shop's objects into a context and makes pooled pages and list elements from authored
 * templates. Each resolved controller and model is new, while one unlock manager is shared. The
 * pools make their members through lambdas that hold the installer, so it must live as long as
 * they can call them. The settings installer adds the catalogue that models and pages ask for.
 */
#include "modules/shop/ShopInstallers.h"

#include <algorithm>

#include "engine/contexts/SceneBindings.h"
#include "engine/di/Context.h"
#include "modules/shop/ShopController.h"
#include "modules/shop/ShopListElement.h"
#include "modules/shop/ShopModel.h"
#include "modules/shop/ShopShowroomPage.h"
#include "modules/shop/UnlockManager.h"

namespace VarnelCommon::Shop {

// The lookup runs inside the instantiation callback, so a template without a T throws, naming the
// template, before its tree is injected.
template <class T>
T* ShopDependencyInstaller::MakePooled(engine::di::Context& context, const engine::TemplateRef& source,
                                       const char* what) {
  if (source == nullptr) throw engine::di::Error(std::string("ShopDependencyInstaller: no ") + what);
  T* member = nullptr;
  engine::Engine& engine = context.Resolve<engine::Engine>();
  engine.InstantiateInto(
      *source, &context.Resolve<engine::Scene>(), objectPoolHolder, [&](engine::GameObject& root) {
        member = root.GetComponentInChildren<T>(true);
        if (member == nullptr)
          throw engine::di::Error(std::string("ShopDependencyInstaller: the ") + what + " '" +
                                  source->name() + "' has no " + engine::di::TypeName<T>());
        root.SetActive(false);  // pooled members wait inactive
        engine::contexts::InjectTree(root, context);
      });
  return member;
}

void ShopDependencyInstaller::InstallBindings(engine::di::Context& context) {
  context.Bind<ShopController>().AsTransient();
  context.Bind<ShopModel>().AsTransient();
  context.Bind<UnlockManager>().AsSingle();
  context.Bind<ShopObjectPoolHolder>().FromInstance(
      std::make_unique<ShopObjectPoolHolder>(ShopObjectPoolHolder{objectPoolHolder}));
  // A negative authored size counts as 0; cast straight to size_t, -1 would ask for a huge pool.
  context.BindMemoryPool<ShopShowroomPage, ShopShowroomPage::ObjectPool>()
      .WithInitialSize(static_cast<std::size_t>(std::max(0, shopShowroomPagePoolInitSize)))
      .FromMethod(
          [this](engine::di::Context& c) {
            return MakePooled<ShopShowroomPage>(c, shopShowroomPageTemplate, "shopShowroomPageTemplate");
          },
          engine::di::Injection::Skip);
  // Injection is skipped for both pools because MakePooled has already injected the whole tree.
  context.BindFactory<ShopListElement, ShopListElement::Factory>()
      .WithInitialSize(static_cast<std::size_t>(std::max(0, shopListElementPoolInitSize)))
      .FromMethod(
          [this](engine::di::Context& c) {
            return MakePooled<ShopListElement>(c, shopListElementTemplate, "shopListElementTemplate");
          },
          engine::di::Injection::Skip);
}

void ShopSettingsInstaller::InstallBindings(engine::di::Context& context) {
  if (shopConfiguration == nullptr) throw engine::di::Error("ShopSettingsInstaller: no shopConfiguration");
  context.Bind<ShopConfiguration>().FromInstance(*shopConfiguration);
  // One binding per inventory, which ShopModel receives together as a vector. Null entries are
  // left out because the model dereferences each one.
  for (ShopInventory* inventory : shopConfiguration->Inventories)
    if (inventory != nullptr) context.Bind<IShopInventory>().FromInstance(*inventory);
}

}  // namespace VarnelCommon::Shop
