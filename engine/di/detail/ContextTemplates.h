// Not API: definitions of Context's member templates. Included by BindingBuilder.h.
#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/di/BindingBuilder.h"
#include "engine/di/detail/Injection.h"

namespace engine::di {

namespace detail {

template <class T, class I>
void AppendListed(std::vector<Contract>& out) {
  static_assert(std::is_base_of_v<I, T>,
                "a class lists an interface in Interfaces that it does not derive from");
  out.push_back(ContractOf<T, I>());
}

// Finds the MemoryPool<T, Args...> a pool class derives from.
template <class T, class... Args>
MemoryPool<T, Args...>* PoolBaseOf(MemoryPool<T, Args...>*);
// Chosen when T's pool base is not found, since an ellipsis loses to any other conversion. Both
// overloads serve only inside decltype and requires: a class derived from MemoryPool<T, int>
// yields MemoryPool<T, int>*, one without such a base yields void, which the callers reject.
template <class T>
void PoolBaseOf(...);

template <class T, class... I>
void AppendListedAll(std::vector<Contract>& out, Interfaces<I...>) {
  (AppendListed<T, I>(out), ...);
}

template <class T, class I>
void AppendIfBase(std::vector<Contract>& out) {
  // Unlike a listed interface, a lifecycle one that T lacks is skipped instead of failing the
  // build.
  if constexpr (std::is_base_of_v<I, T>) out.push_back(ContractOf<T, I>());
}

// The interfaces T is reachable under when bound with its interfaces: the listed ones, then the
// lifecycle ones it derives from.
template <class T>
std::vector<Contract> InterfaceContracts() {
  std::vector<Contract> out;
  if constexpr (HasInterfaces<T>) AppendListedAll<T>(out, typename T::Interfaces{});
  AppendIfBase<T, IInitializable>(out);
  AppendIfBase<T, ITickable>(out);
  AppendIfBase<T, ILateTickable>(out);
  AppendIfBase<T, IFixedTickable>(out);
  AppendIfBase<T, IDisposable>(out);
  return out;
}

}  // namespace detail

// An abstract T still compiles here, because UseConstructor then leaves the binding's make null.
template <class T>
ContractBuilder<T> Context::Bind() {
  detail::Binding& binding = AddBinding(detail::Tag<T>());
  AddContract(binding, detail::ContractOf<T, T>());
  detail::UseConstructor<T>(binding);
  return ContractBuilder<T>(*this, binding);
}

// No contract for T itself is added, so this binding covers the interfaces alone. A T with neither
// listed nor lifecycle interfaces gets no contract at all.
template <class T>
BindingBuilder<T> Context::BindInterfacesTo() {
  detail::Binding& binding = AddBinding(detail::Tag<T>());
  for (const detail::Contract& contract : detail::InterfaceContracts<T>()) AddContract(binding, contract);
  detail::UseConstructor<T>(binding);
  return BindingBuilder<T>(*this, binding);
}

// All contracts go to one binding, so T and its interfaces share the same make, inject and scope.
template <class T>
BindingBuilder<T> Context::BindInterfacesAndSelfTo() {
  detail::Binding& binding = AddBinding(detail::Tag<T>());
  AddContract(binding, detail::ContractOf<T, T>());
  for (const detail::Contract& contract : detail::InterfaceContracts<T>()) AddContract(binding, contract);
  detail::UseConstructor<T>(binding);
  return BindingBuilder<T>(*this, binding);
}

template <class T, class FactoryT>
auto Context::BindFactory() {
  // A Pool() holding some other product also passes this test, through the ellipsis overload, and
  // so reaches the assertion below instead of being taken for a plain factory.
  if constexpr (requires(FactoryT & f) { detail::PoolBaseOf<T>(&f.Pool()); }) {
    using Pool = std::remove_pointer_t<decltype(detail::PoolBaseOf<T>(&std::declval<FactoryT&>().Pool()))>;
    static_assert(!std::is_void_v<Pool>, "the pool of a PooledFactory<T, ...> must hold T");
    return BindPoolOwner<T, FactoryT, Pool>(+[](FactoryT& factory) -> Pool& { return factory.Pool(); });
  } else {
    static_assert(std::is_pointer_v<decltype(detail::FactoryBaseOf<T>(static_cast<FactoryT*>(nullptr)))>,
                  "BindFactory<T, FactoryT> needs FactoryT derived from di::Factory<T, ...> or "
                  "di::PooledFactory<T, ...>");
    // A template lambda deduces the Args of FactoryT's Factory<T, Args...> base.
    return [this]<class... Args>(Factory<T, Args...>*) {
      detail::Binding& binding = AddBinding(detail::Tag<FactoryT>());
      AddContract(binding, detail::ContractOf<FactoryT, FactoryT>());
      binding.scope = detail::Scope::Single;
      // Shared between the binding's make and the builder returned below. The lambdas read it when
      // they run, so a setting changed through the builder after this function returns still takes
      // effect.
      auto settings = std::make_shared<detail::FactorySettings<T, Args...>>();
      // For a T that cannot be constructed both functions stay unset, and the check for make in
      // create decides at call time.
      if constexpr (detail::isConstructible<T>) {
        settings->make = [](Context& context, Args&... args) {
          // Each argument goes in as its bare type and its address, without a copy, so the pool is
          // valid only during this call. With Args int and std::string, a dependency on int& takes
          // the first entry before the context is asked for a binding.
          detail::ArgumentPool given(std::vector<detail::Argument>{
              detail::Argument{detail::Tag<std::remove_cvref_t<Args>>(),
                               const_cast<void*>(static_cast<const void*>(&args))}...});
          std::unique_ptr<T> product = detail::Construct<T>(context, given);
          // Has to follow Construct, which takes the arguments while gathering dependencies. Only
          // reference parameters take them; pointers and vectors go straight to the context.
          context.CheckArgumentsUsed(given, detail::Tag<T>());
          return product;
        };
        settings->inject = detail::InjectorIfAny<T>();
      }
      // These arguments are for the constructor of FactoryT itself; those for a product arrive
      // later, through create.
      binding.make = [settings](Context& context, detail::ArgumentPool& arguments) {
        std::unique_ptr<FactoryT> factory = detail::Construct<FactoryT>(context, arguments);
        // Holds the context by reference, so a factory must not create anything once the context
        // is destroyed.
        std::function<std::unique_ptr<T>(Args & ...)> create = [&context, settings](Args&... args) {
          context.CheckNotDisposed(detail::Tag<T>());
          // The guard lives until create returns, so the frame for T spans both construction and
          // injection.
          detail::FrameGuard frame(*context.stack_, detail::Frame{detail::Tag<T>(), nullptr});
          if (!settings->make) context.ThrowCannotMake(detail::Tag<T>());
          std::unique_ptr<T> product = settings->make(context, args...);
          // Checked before injection, which works on the product itself.
          context.CheckMade(product.get(), detail::Tag<T>());
          if (settings->inject) settings->inject(product.get(), context);
          return product;
        };
        // Comes after construction, so the constructor of FactoryT cannot create products yet.
        detail::FactoryAccess::Setup(static_cast<Factory<T, Args...>&>(*factory), std::move(create));
        return detail::MakeFrom<FactoryT>(std::move(factory));
      };
      binding.inject = detail::InjectorIfAny<FactoryT>();
      return FactoryBuilder<T, Args...>(*settings);
    }(static_cast<FactoryT*>(nullptr));
  }
}

template <class T, class PoolT>
PoolBuilder<T> Context::BindMemoryPool() {
  using Pool = std::remove_pointer_t<decltype(detail::PoolBaseOf<T>(static_cast<PoolT*>(nullptr)))>;
  static_assert(!std::is_void_v<Pool>,
                "BindMemoryPool<T, PoolT> needs PoolT derived from MemoryPool<T, ...>");
  // PoolT is its own owner here, so the accessor returns the object it is given, seen as its
  // MemoryPool base.
  return BindPoolOwner<T, PoolT, Pool>(+[](PoolT& pool) -> Pool& { return pool; });
}

// Serves both an owner that is a pool and one that holds a pool; poolOf hides the difference.
template <class T, class Owner, class Pool>
PoolBuilder<T> Context::BindPoolOwner(Pool& (*poolOf)(Owner&)) {
  detail::Binding& binding = AddBinding(detail::Tag<Owner>());
  AddContract(binding, detail::ContractOf<Owner, Owner>());
  binding.scope = detail::Scope::Single;
  auto settings = std::make_shared<detail::PoolSettings<T>>();
  if constexpr (detail::isConstructible<T>) {
    // Members are built with an empty argument pool, so their dependencies come from the context
    // alone.
    settings->make = [](Context& context) {
      detail::ArgumentPool none;
      return detail::MakeFrom<T>(detail::Construct<T>(context, none));
    };
    settings->inject = detail::InjectorIfAny<T>();
  }
  binding.make = [settings, poolOf](Context& context, detail::ArgumentPool& arguments) {
    std::unique_ptr<Owner> owner = detail::Construct<Owner>(context, arguments);
    // initialSize is read when the owner is made, not when it is bound, so the builder can still
    // change it in between.
    detail::PoolAccess::Setup(poolOf(*owner), std::function<T*()>([&context, settings] {
                                return context.MakePoolMember(*settings);
                              }),
                              settings->initialSize);
    return detail::MakeFrom<Owner>(std::move(owner));
  };
  binding.inject = detail::InjectorIfAny<Owner>();
  return PoolBuilder<T>(binding, *settings);
}

// Returns a non-owning pointer. Unlike a factory product, which its caller owns, a member made
// with an owner is handed to the context.
template <class T>
T* Context::MakePoolMember(const detail::PoolSettings<T>& settings) {
  CheckNotDisposed(detail::Tag<T>());
  detail::FrameGuard frame(*stack_, detail::Frame{detail::Tag<T>(), nullptr});
  if (!settings.make) ThrowCannotMake(detail::Tag<T>());
  detail::Made made = settings.make(*this);
  CheckMade(made.object, detail::Tag<T>());
  // Done before injection, so the member already has an owner if its injection method throws. When
  // make returned a raw pointer there is no owner to hand over.
  if (made.owner) Adopt(std::move(made.owner));
  if (settings.inject) settings.inject(made.object, *this);
  return static_cast<T*>(made.object);
}

// The comma fold runs the installers from left to right, so later ones see the bindings of earlier
// ones. An empty list does nothing.
template <class... Installers>
void Context::Install(Installers&... installers) {
  static_assert((std::is_base_of_v<Installer, Installers> && ...), "Install takes di::Installer objects");
  (static_cast<Installer&>(installers).InstallBindings(*this), ...);
}

template <class T>
T& Context::Resolve() {
  // The result is dereferenced unchecked, so with true ResolveRaw must never return null.
  return *static_cast<T*>(ResolveRaw(detail::Tag<T>(), true));
}

template <class T>
T* Context::TryResolve() {
  return static_cast<T*>(ResolveRaw(detail::Tag<T>(), false));
}

template <class T>
std::vector<T*> Context::ResolveAll() {
  std::vector<T*> all;
  // A cast from void* does not adjust the address, so each pointer must already be that of the T
  // part of its object.
  for (void* object : ResolveAllRaw(detail::Tag<T>())) all.push_back(static_cast<T*>(object));
  return all;
}

// Ownership stays with the caller. The injection method is looked up on the static type T, and a T
// without one is left as it is.
template <class T>
void Context::Inject(T& object) {
  CheckNotDisposed(detail::Tag<T>());
  detail::FrameGuard frame(*stack_, detail::Frame{detail::Tag<T>(), nullptr});
  detail::InjectMethods(object, *this);
}

// Needs no binding for T. The caller owns the result, which is not passed to Adopt.
template <class T>
std::unique_ptr<T> Context::Instantiate() {
  CheckNotDisposed(detail::Tag<T>());
  detail::FrameGuard frame(*stack_, detail::Frame{detail::Tag<T>(), nullptr});
  detail::ArgumentPool none;
  std::unique_ptr<T> object = detail::Construct<T>(*this, none);
  detail::InjectMethods(*object, *this);
  return object;
}

}  // namespace engine::di
