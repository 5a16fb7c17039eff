// Dependency-injection context: one node of the container's tree (project-wide root, scene contexts
// under it). It keeps bindings in binding order, resolves in itself and then its ancestors, owns
// what it creates and drives the lifecycle (Start, Tick, LateTick, FixedTick, Dispose). Knows nothing
// of scenes, components or rendering; depends on the standard library and engine/core/Log only.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/di/Deps.h"
#include "engine/di/Errors.h"
#include "engine/di/Factory.h"
#include "engine/di/Fwd.h"
#include "engine/di/Installer.h"
#include "engine/di/Lifecycle.h"
#include "engine/di/MemoryPool.h"
#include "engine/di/TypeName.h"
#include "engine/di/detail/Binding.h"

namespace engine::di {

// Whether the container runs method injection (Construct/Inject) on what a creation method returns.
enum class Injection { Skip, Run };

class Context {
 public:
  // The root of a tree (the project-wide context).
  explicit Context(std::string name);
  // A child of `parent`, which must stay alive and be disposed after it.
  Context(std::string name, Context& parent);
  // Disposes the context if that has not happened yet (children first, with an error line).
  ~Context();
  Context(const Context&) = delete;
  Context& operator=(const Context&) = delete;

  // Used in every error message.
  const std::string& Name() const { return name_; }
  // Null for a root, and once disposed.
  Context* Parent() const { return parent_; }
  bool IsStarted() const { return state_ != State::Installing; }
  bool IsDisposed() const { return state_ == State::Disposed; }

  // T under its own type, made by its constructor unless told otherwise; `.To<Impl>()` makes an
  // Impl for it. Bindings are only declared before Start.
  template <class T>
  ContractBuilder<T> Bind();
  // T under its listed Interfaces and the lifecycle interfaces it derives from, but not under T.
  template <class T>
  BindingBuilder<T> BindInterfacesTo();
  // As BindInterfacesTo, and under T as well; the same instance behind every type.
  template <class T>
  BindingBuilder<T> BindInterfacesAndSelfTo();
  // A single FactoryT, derived from Factory<T, Args...> (a FactoryBuilder) or PooledFactory<T> (a
  // PoolBuilder); its products are built in this context.
  template <class T, class FactoryT>
  auto BindFactory();
  // A single PoolT (MemoryPool<T, Args...> or derived) whose members are built and owned by this
  // context.
  template <class T, class PoolT = MemoryPool<T>>
  PoolBuilder<T> BindMemoryPool();

  // Runs every installer's InstallBindings on this context, in argument order.
  template <class... Installers>
  void Install(Installers&... installers);

  // Creates the non-lazy objects and every object bound under a lifecycle interface, in binding
  // order, then calls Initialize on the initializables in binding order. Once only.
  void Start();
  // Tick / LateTick / FixedTick on this context's tickables of that kind, in binding order.
  void Tick();
  void LateTick();
  void FixedTick();
  // Teardown: Dispose on the disposables in binding order (a failing one is logged and the rest
  // still run), then destroys everything the context owns in reverse order of creation. Children
  // must be disposed first. A second call does nothing.
  // With Release::WithContext the owned objects stay alive, unreachable, until the context
  // itself is destroyed: for a context whose disposables run before scene objects that may
  // still use its objects while they are destroyed.
  enum class Release { Now, WithContext };
  void Dispose(Release release = Release::Now);

  // The one object bound under T here or in the nearest ancestor that binds T.
  template <class T>
  T& Resolve();
  // As Resolve, or null when nothing binds T.
  template <class T>
  T* TryResolve();
  // Every binding of T: this context's in binding order, then each ancestor's.
  template <class T>
  std::vector<T*> ResolveAll();
  // Runs T's Construct or Inject method on an object made elsewhere, with this context's bindings.
  template <class T>
  void Inject(T& object);
  // A new T built by its constructor and injected with this context's bindings; the caller owns it.
  template <class T>
  std::unique_ptr<T> Instantiate();

 private:
  template <class T>
  friend class BindingBuilder;  // hands owned instances over with Adopt

  enum class State { Installing, Started, Disposing, Disposed };

  // A binding found under one of its contracts.
  struct Entry {
    detail::Binding* binding = nullptr;
    std::size_t contract = 0;
    void* Cast(void* object) const { return binding->contracts[contract].cast(object); }
  };

  detail::Binding& AddBinding(const detail::TypeTag* concrete);
  void AddContract(detail::Binding& binding, detail::Contract contract);
  void Adopt(detail::OwnedPtr owned);

  void* ResolveRaw(const detail::TypeTag* type, bool isRequired);
  std::vector<void*> ResolveAllRaw(const detail::TypeTag* type);
  void* Obtain(detail::Binding& binding);
  void* Produce(detail::Binding& binding);
  void CheckNotDisposed(const detail::TypeTag* type) const;
  void CheckMade(const void* object, const detail::TypeTag* type) const;
  void CheckArgumentsUsed(const detail::ArgumentPool& arguments, const detail::TypeTag* type) const;
  void RequireStarted(const char* action) const;
  void DisposeTree() noexcept;
  void ReleaseOwned();
  const detail::TypeTag* Requester() const;

  [[noreturn]] void ThrowCannotMake(const detail::TypeTag* type) const;

  // Binds Owner as a single that holds a pool of T (poolOf finds it, a MemoryPool<T, Args...>)
  // filled in this context.
  template <class T, class Owner, class Pool>
  PoolBuilder<T> BindPoolOwner(Pool& (*poolOf)(Owner&));
  template <class T>
  T* MakePoolMember(const detail::PoolSettings<T>& settings);

  std::string name_;
  Context* parent_ = nullptr;
  std::vector<Context*> children_;
  State state_ = State::Installing;
  std::vector<std::unique_ptr<detail::Binding>> bindings_;  // in binding order
  std::unordered_map<const detail::TypeTag*, std::vector<Entry>> byContract_;
  std::vector<detail::OwnedPtr> owned_;             // in order of creation
  std::shared_ptr<detail::ResolutionStack> stack_;  // shared by the whole tree
};

// Type-erased method injection for T, for registries that know objects by a base pointer only.
template <class T>
InjectFn MakeInjector() {
  return [](void* object, Context& context) { context.Inject(*static_cast<T*>(object)); };
}

}  // namespace engine::di

#include "engine/di/BindingBuilder.h"
