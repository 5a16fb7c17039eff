// Not API: how constructor and method parameters are obtained from a context, constructor
// injection through T::Deps and method injection through T::Construct / T::Inject.
// Included by BindingBuilder.h once Context is complete.
#pragma once

#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/di/Context.h"

namespace engine::di::detail {

// How one parameter of type P is obtained; Stored is what is kept until the call.
template <class P>
struct Param {
  static_assert(sizeof(P) == 0, "an injected parameter is X&, X*, std::vector<X*> or di::Context&");
};

// Required: a constructor argument of that type if one was given, else the binding.
template <class X>
struct Param<X&> {
  using Stored = X&;
  static X& Get(Context& context, ArgumentPool* arguments) {
    if (arguments != nullptr) {
      if (void* given = arguments->Take(Tag<X>())) return *static_cast<X*>(given);
    }
    return context.Resolve<std::remove_cv_t<X>>();
  }
};

template <>
struct Param<Context&> {
  using Stored = Context&;
  static Context& Get(Context& context, ArgumentPool*) { return context; }
};

// Optional: null when nothing binds X.
template <class X>
struct Param<X*> {
  using Stored = X*;
  static X* Get(Context& context, ArgumentPool*) { return context.TryResolve<X>(); }
};

// Every binding of X.
template <class X>
struct Param<std::vector<X*>> {
  using Stored = std::vector<X*>;
  static std::vector<X*> Get(Context& context, ArgumentPool*) { return context.ResolveAll<X>(); }
};

template <class X>
struct Param<const std::vector<X*>&> : Param<std::vector<X*>> {};

// An entry of Deps<...> as the parameter it stands for: a plain type means a reference to it.
template <class X>
struct DepParam {
  using type = X&;
};
template <class X>
struct DepParam<X&> {
  using type = X&;
};
template <class X>
struct DepParam<X*> {
  using type = X*;
};
template <class X>
struct DepParam<std::vector<X*>> {
  using type = std::vector<X*>;
};
template <>
struct DepParam<Context> {
  using type = Context&;
};

template <class T>
concept HasDeps = requires {
  typename T::Deps;
};

template <class T>
concept HasInterfaces = requires {
  typename T::Interfaces;
};

// A non-overloaded member named Construct or Inject is taken as the injection method.
template <class T>
concept HasConstructMethod = requires {
  &T::Construct;
};
template <class T>
concept HasInjectMethod = requires {
  &T::Inject;
};

template <class T>
inline constexpr bool hasInjectionMethod = HasConstructMethod<T> || HasInjectMethod<T>;

template <class T>
inline constexpr bool isConstructible =
    !std::is_abstract_v<T> && (HasDeps<T> || std::is_default_constructible_v<T>);

template <class... P>
struct TypeList {};

// Parameter types of a member function pointer.
template <class M>
struct MethodParams;
template <class C, class R, class... P>
struct MethodParams<R (C::*)(P...)> {
  using type = TypeList<P...>;
};
template <class C, class R, class... P>
struct MethodParams<R (C::*)(P...) noexcept> {
  using type = TypeList<P...>;
};

template <class D>
struct DepsMaker;
template <class... X>
struct DepsMaker<Deps<X...>> {
  template <class T>
  static std::unique_ptr<T> Make(Context& context, ArgumentPool& arguments) {
    // A braced initialiser evaluates left to right, so dependencies are made in declared order.
    std::tuple<typename Param<typename DepParam<X>::type>::Stored...> values{
        Param<typename DepParam<X>::type>::Get(context, &arguments)...};
    return std::apply([](auto&&... v) { return std::make_unique<T>(std::forward<decltype(v)>(v)...); },
                      std::move(values));
  }
};

// A new T from its constructor: T(deps...) when it declares Deps, else T().
template <class T>
std::unique_ptr<T> Construct(Context& context, ArgumentPool& arguments) {
  if constexpr (HasDeps<T>) {
    return DepsMaker<typename T::Deps>::template Make<T>(context, arguments);
  } else {
    static_assert(std::is_default_constructible_v<T>,
                  "give the class `using Deps = di::Deps<...>;` or a default constructor");
    return std::make_unique<T>();
  }
}

template <class T, class M, class... P>
void CallInjected(T& object, M method, Context& context, TypeList<P...>) {
  std::tuple<typename Param<P>::Stored...> values{Param<P>::Get(context, nullptr)...};
  std::apply([&](auto&&... v) { (object.*method)(std::forward<decltype(v)>(v)...); }, std::move(values));
}

template <class T>
void InjectMethods(T& object, Context& context) {
  static_assert(!(HasConstructMethod<T> && HasInjectMethod<T>),
                "a class has one injection method, Construct or Inject");
  if constexpr (HasConstructMethod<T>) {
    CallInjected(object, &T::Construct, context, typename MethodParams<decltype(&T::Construct)>::type{});
  } else if constexpr (HasInjectMethod<T>) {
    CallInjected(object, &T::Inject, context, typename MethodParams<decltype(&T::Inject)>::type{});
  }
}

template <class T>
InjectFn InjectorIfAny() {
  if constexpr (hasInjectionMethod<T>) {
    return MakeInjector<T>();
  } else {
    return nullptr;
  }
}

// Makes the binding build T by its constructor and inject it, when T can be constructed.
template <class T>
void UseConstructor(Binding& binding) {
  if constexpr (isConstructible<T>) {
    binding.make = [](Context& context, ArgumentPool& arguments) {
      return MakeFrom<T>(Construct<T>(context, arguments));
    };
    binding.inject = InjectorIfAny<T>();
  } else {
    binding.make = nullptr;
    binding.inject = nullptr;
  }
}

template <class R>
inline constexpr bool isUniquePtr = false;
template <class U>
inline constexpr bool isUniquePtr<std::unique_ptr<U>> = true;

// Turns what a creation method returned into a Made: unique_ptr is owned, a raw pointer is not.
template <class T, class R>
Made FromMethodResult(R result) {
  static_assert(std::is_pointer_v<R> || isUniquePtr<R>,
                "a creation method returns std::unique_ptr<U> (owned) or U* (not owned)");
  return MakeFrom<T>(std::move(result));
}

// Constructor arguments are stored by value; text literals become std::string.
template <class A>
using ArgumentType =
    std::conditional_t<std::is_same_v<std::decay_t<A>, const char*> || std::is_same_v<std::decay_t<A>, char*>,
                       std::string, std::decay_t<A>>;

}  // namespace engine::di::detail
