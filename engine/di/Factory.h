// Factories the container binds. Factory<T, Args...> makes a new T on every Create, built in the
// context the factory is bound in, and hands it to the caller; PooledFactory<T, Args...> hands out
// members of its pool instead, spawned with the arguments of Create. Derive a named factory from either and
// bind it with Context::BindFactory.
#pragma once

#include <functional>
#include <memory>

#include "engine/di/Errors.h"
#include "engine/di/MemoryPool.h"
#include "engine/di/TypeName.h"

namespace engine::di {

namespace detail {
struct FactoryAccess;
}

template <class T, class... Args>
class Factory {
 public:
  // A new T, injected; `args` go to its constructor by type ahead of its other dependencies. The
  // caller owns the result.
  std::unique_ptr<T> Create(Args... args) {
    if (!create_) throw Error("Factory of '" + TypeName<T>() + "' is not bound in a context");
    return create_(args...);
  }

 private:
  friend struct detail::FactoryAccess;
  std::function<std::unique_ptr<T>(Args&...)> create_;  // set by the context that binds the factory
};

template <class T, class... Args>
class PooledFactory {
 public:
  using PoolType = MemoryPool<T, Args...>;
  // A member of the pool, spawned with `args`; it goes back with Pool().Despawn (or through the
  // pool its hook was given).
  T& Create(Args... args) { return pool_.Spawn(args...); }
  PoolType& Pool() { return pool_; }

 private:
  PoolType pool_;
};

namespace detail {
struct FactoryAccess {
  template <class T, class... Args>
  static void Setup(Factory<T, Args...>& factory, std::function<std::unique_ptr<T>(Args&...)> create) {
    factory.create_ = std::move(create);
  }
};

// Finds the Args of the Factory<T, Args...> a factory class derives from.
template <class T, class... Args>
Factory<T, Args...>* FactoryBaseOf(Factory<T, Args...>*);
template <class T>
void FactoryBaseOf(...);
}  // namespace detail

}  // namespace engine::di
