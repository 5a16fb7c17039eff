// Not API: the type-erased records a context keeps per binding, the owned-object handle and the
// constructor arguments given ahead of resolution.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "engine/di/Fwd.h"
#include "engine/di/TypeName.h"

namespace engine::di::detail {

// An object the context destroys at teardown; the deleter knows its real type.
using OwnedPtr = std::unique_ptr<void, void (*)(void*)>;

template <class U>
OwnedPtr Own(std::unique_ptr<U> object) {
  return OwnedPtr(object.release(), [](void* p) { delete static_cast<U*>(p); });
}

// What a creation step hands back: the object (as the binding's concrete type) and, when the
// context is to own it, its owner handle.
struct Made {
  void* object = nullptr;
  OwnedPtr owner{nullptr, nullptr};
};

template <class T, class U>
Made MakeFrom(std::unique_ptr<U> object) {
  T* typed = object.get();  // converts U* to the binding's type before ownership is erased
  return Made{typed, Own(std::move(object))};
}

template <class T, class U>
Made MakeFrom(U* object) {
  T* typed = object;
  return Made{typed, OwnedPtr(nullptr, nullptr)};
}

// A constructor argument given by type ahead of resolution.
struct Argument {
  const TypeTag* type = nullptr;
  void* value = nullptr;
};

// The arguments of one construction; each is used at most once, first match by type wins.
class ArgumentPool {
 public:
  ArgumentPool() = default;
  explicit ArgumentPool(std::vector<Argument> arguments)
      : arguments_(std::move(arguments)), used_(arguments_.size(), false) {}

  void* Take(const TypeTag* type) {
    for (std::size_t i = 0; i < arguments_.size(); ++i) {
      if (!used_[i] && arguments_[i].type == type) {
        used_[i] = true;
        return arguments_[i].value;
      }
    }
    return nullptr;
  }

  const Argument* FirstUnused() const {
    for (std::size_t i = 0; i < arguments_.size(); ++i) {
      if (!used_[i]) return &arguments_[i];
    }
    return nullptr;
  }

 private:
  std::vector<Argument> arguments_;
  std::vector<bool> used_;
};

// A type the binding is reachable under, with the cast from the concrete type to it.
struct Contract {
  const TypeTag* type = nullptr;
  void* (*cast)(void*) = nullptr;
};

template <class C, class K>
void* CastTo(void* object) {
  return static_cast<K*>(static_cast<C*>(object));
}

template <class C, class K>
Contract ContractOf() {
  return Contract{Tag<K>(), &CastTo<C, K>};
}

enum class Scope { Transient, Single };

struct Binding {
  const TypeTag* concrete = nullptr;
  std::vector<Contract> contracts;
  Scope scope = Scope::Transient;
  // Builds one object in the binding's context; empty when the binding says nothing buildable.
  std::function<Made(Context&, ArgumentPool&)> make;
  InjectFn inject = nullptr;  // method injection run on every new object, when set
  std::vector<Argument> arguments;
  std::vector<std::shared_ptr<void>> argumentStorage;
  bool isNonLazy = false;
  std::function<void(Context&, void*)> onInstantiated;
  void* instance = nullptr;           // the single object once made
  void* lifecycleInstance = nullptr;  // the object Start made for the lifecycle calls

  bool HasContract(const TypeTag* type) const {
    for (const Contract& c : contracts) {
      if (c.type == type) return true;
    }
    return false;
  }
};

// One step of the resolution in progress: the type being built, and its binding when it has one.
struct Frame {
  const TypeTag* type = nullptr;
  const Binding* binding = nullptr;
};

using ResolutionStack = std::vector<Frame>;

class FrameGuard {
 public:
  FrameGuard(ResolutionStack& stack, Frame frame) : stack_(stack) { stack_.push_back(frame); }
  ~FrameGuard() { stack_.pop_back(); }
  FrameGuard(const FrameGuard&) = delete;
  FrameGuard& operator=(const FrameGuard&) = delete;

 private:
  ResolutionStack& stack_;
};

// Pooled members: how one is made in the pool's context.
template <class T>
struct PoolSettings {
  std::size_t initialSize = 0;
  std::function<Made(Context&)> make;
  InjectFn inject = nullptr;
};

// Factory products: how one is made in the factory's context.
template <class T, class... Args>
struct FactorySettings {
  std::function<std::unique_ptr<T>(Context&, Args&...)> make;
  InjectFn inject = nullptr;
};

}  // namespace engine::di::detail
