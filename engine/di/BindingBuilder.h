// Fluent builders returned by Context::Bind*, for declaring how a binding makes its object. Scene
// code adds its own binding forms as thin helpers over FromMethod. Include engine/di/Context.h.
#pragma once

#include "engine/di/Context.h"

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/di/detail/Injection.h"

namespace engine::di {

// Builds the binding of concrete type T; every call returns the builder for chaining.
template <class T>
class BindingBuilder {
 public:
  BindingBuilder(Context& context, detail::Binding& binding) : context_(&context), binding_(&binding) {}

  // One instance per context, made on first request.
  BindingBuilder& AsSingle() {
    binding_->scope = detail::Scope::Single;
    return *this;
  }
  // A new instance per request; the context owns each one until its teardown. The default.
  BindingBuilder& AsTransient() {
    binding_->scope = detail::Scope::Transient;
    return *this;
  }
  // A ready object the context does not own (nor inject).
  BindingBuilder& FromInstance(T& instance) {
    T* object = &instance;
    binding_->scope = detail::Scope::Single;
    binding_->make = [object](Context&, detail::ArgumentPool&) { return detail::MakeFrom<T>(object); };
    binding_->inject = nullptr;
    return *this;
  }
  // A ready object the context owns from now on (destroyed at teardown even if never asked for).
  BindingBuilder& FromInstance(std::unique_ptr<T> instance) {
    T* object = instance.get();
    context_->Adopt(detail::Own(std::move(instance)));
    return FromInstance(*object);
  }
  // fn(Context&) returns std::unique_ptr<U> (the context owns it) or U* (it does not), U being T
  // or derived from it; a null result is an error. `injection` says whether to run U's Construct /
  // Inject on it.
  template <class Fn>
  BindingBuilder& FromMethod(Fn fn, Injection injection) {
    binding_->make = [fn = std::move(fn)](Context& context, detail::ArgumentPool&) mutable {
      return detail::FromMethodResult<T>(fn(context));
    };
    binding_->inject = injection == Injection::Run ? MakeInjector<T>() : nullptr;
    return *this;
  }
  // Constructor arguments matched by type ahead of resolution, each used once in the order given
  // (two std::string arguments fill the first and second std::string parameters). Text literals
  // are stored as std::string. An argument the constructor does not take is an error.
  template <class... A>
  BindingBuilder& WithArguments(A&&... arguments) {
    (AddArgument(std::forward<A>(arguments)), ...);
    return *this;
  }
  // Made when the context starts even if nobody asks for it.
  BindingBuilder& NonLazy() {
    binding_->isNonLazy = true;
    return *this;
  }
  // Runs on every object the binding yields for the first time (once for a single), after its
  // injection.
  BindingBuilder& OnInstantiated(std::function<void(Context&, T&)> hook) {
    binding_->onInstantiated = [hook = std::move(hook)](Context& context, void* object) {
      hook(context, *static_cast<T*>(object));
    };
    return *this;
  }

 protected:
  template <class A>
  void AddArgument(A&& argument) {
    using Stored = detail::ArgumentType<A>;
    auto value = std::make_shared<Stored>(std::forward<A>(argument));
    binding_->arguments.push_back(detail::Argument{detail::Tag<Stored>(), value.get()});
    binding_->argumentStorage.push_back(std::move(value));
  }

  Context* context_;
  detail::Binding* binding_;
};

// The builder of Bind<T>(): T itself, or `.To<Impl>()` for an implementation bound under T.
template <class T>
class ContractBuilder : public BindingBuilder<T> {
 public:
  using BindingBuilder<T>::BindingBuilder;

  template <class Impl>
  BindingBuilder<Impl> To() {
    static_assert(std::is_base_of_v<T, Impl> || std::is_same_v<T, Impl>,
                  "To<Impl>() needs Impl derived from T");
    detail::Binding& binding = *this->binding_;
    binding.concrete = detail::Tag<Impl>();
    binding.contracts.front().cast = &detail::CastTo<Impl, T>;  // Bind<T> made exactly one contract
    detail::UseConstructor<Impl>(binding);
    return BindingBuilder<Impl>(*this->context_, binding);
  }
};

// Builds a pool of T (a bound MemoryPool or the pool of a PooledFactory).
template <class T>
class PoolBuilder {
 public:
  PoolBuilder(detail::Binding& binding, detail::PoolSettings<T>& settings)
      : binding_(&binding), settings_(&settings) {}

  // Members made as soon as the pool is; the pool is then made when its context starts.
  PoolBuilder& WithInitialSize(std::size_t count) {
    settings_->initialSize = count;
    if (count > 0) binding_->isNonLazy = true;
    return *this;
  }
  // fn(Context&) returns std::unique_ptr<U> (the context owns the member) or U* (a member owned
  // elsewhere, for example by a scene); `injection` says whether to inject each new member.
  template <class Fn>
  PoolBuilder& FromMethod(Fn fn, Injection injection) {
    settings_->make = [fn = std::move(fn)](Context& context) mutable {
      return detail::FromMethodResult<T>(fn(context));
    };
    settings_->inject = injection == Injection::Run ? MakeInjector<T>() : nullptr;
    return *this;
  }
  // The pool is made when its context starts.
  PoolBuilder& NonLazy() {
    binding_->isNonLazy = true;
    return *this;
  }

 private:
  detail::Binding* binding_;
  detail::PoolSettings<T>* settings_;
};

// Builds a Factory<T, Args...>: by default each product is T's constructor (Args by type first)
// plus injection.
template <class T, class... Args>
class FactoryBuilder {
 public:
  explicit FactoryBuilder(detail::FactorySettings<T, Args...>& settings) : settings_(&settings) {}

  // fn(Context&, Args&...) returns std::unique_ptr<U>, U being T or derived; `injection` says
  // whether to inject each product.
  template <class Fn>
  FactoryBuilder& FromMethod(Fn fn, Injection injection) {
    settings_->make = [fn = std::move(fn)](Context& context, Args&... args) mutable -> std::unique_ptr<T> {
      return fn(context, args...);
    };
    settings_->inject = injection == Injection::Run ? MakeInjector<T>() : nullptr;
    return *this;
  }

 private:
  detail::FactorySettings<T, Args...>* settings_;
};

}  // namespace engine::di

#include "engine/di/detail/ContextTemplates.h"
