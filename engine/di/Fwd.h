// Forward declarations of the dependency-injection module.
#pragma once

namespace engine::di {
class Context;
class Installer;
class IInitializable;
class ITickable;
class ILateTickable;
class IFixedTickable;
class IDisposable;
class IPoolable;
class IMemoryPool;
template <class T, class... Args>
class MemoryPool;
template <class T, class... Args>
class Factory;
template <class T, class... Args>
class PooledFactory;
template <class T>
class BindingBuilder;
template <class T>
class ContractBuilder;
template <class T>
class PoolBuilder;
template <class T, class... Args>
class FactoryBuilder;

// Runs method injection on an object known only by its address (made by MakeInjector<T>).
using InjectFn = void (*)(void* object, Context& context);
}  // namespace engine::di
