// Object pools the container binds: MemoryPool<T, Args...> hands out members and takes them back,
// making new ones on demand without a limit. Spawn takes Args, passed to the member's OnSpawned hook
// (IPoolable for none, IPoolableWith<Args...> otherwise) and to the pool's own OnSpawned hook, so a
// derived pool can place its members (under a parent, into a pager). Members are made (and owned) by
// the context the pool is bound in; the pool only tracks them. Depends on the standard library only.
#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <type_traits>
#include <vector>

#include "engine/di/Errors.h"
#include "engine/di/TypeName.h"

namespace engine::di {

class IMemoryPool;

// What every pooled object hears as it goes back into its pool.
class IDespawnable {
 public:
  virtual ~IDespawnable() = default;
  virtual void OnDespawned() = 0;
};

// Hooks of a pooled object spawned without arguments.
class IPoolable : public IDespawnable {
 public:
  // Taken from `pool`; keep it to give the object back with pool.Despawn(*this).
  virtual void OnSpawned(IMemoryPool& pool) = 0;
};

// Hooks of a pooled object spawned with arguments: OnSpawned(args..., pool).
template <class... Args>
class IPoolableWith : public IDespawnable {
 public:
  virtual void OnSpawned(Args... args, IMemoryPool& pool) = 0;
};

// The pool as its members see it.
class IMemoryPool {
 public:
  virtual ~IMemoryPool() = default;
  virtual void Despawn(IDespawnable& member) = 0;
  virtual std::size_t NumTotal() const = 0;
  virtual std::size_t NumActive() const = 0;
  virtual std::size_t NumInactive() const = 0;
};

namespace detail {
struct PoolAccess;
}

template <class T, class... Args>
class MemoryPool : public IMemoryPool {
 public:
  MemoryPool() = default;
  ~MemoryPool() override = default;
  MemoryPool(const MemoryPool&) = delete;
  MemoryPool& operator=(const MemoryPool&) = delete;

  // The member given back last, or a new one when none is free; the member's hook runs first,
  // then the pool's.
  T& Spawn(Args... args) {
    if (inactive_.empty()) inactive_.push_back(MakeMember());
    T* member = inactive_.back();
    inactive_.pop_back();
    active_.push_back(member);
    if constexpr (sizeof...(Args) == 0 && std::is_base_of_v<IPoolable, T>)
      static_cast<IPoolable*>(member)->OnSpawned(*this);
    if constexpr (sizeof...(Args) > 0 && std::is_base_of_v<IPoolableWith<Args...>, T>)
      static_cast<IPoolableWith<Args...>*>(member)->OnSpawned(args..., *this);
    OnSpawned(*member, args...);
    return *member;
  }

  // Gives a spawned member back; anything else (twice, or not from this pool) is an error.
  void Despawn(T& member) {
    auto found = std::find(active_.begin(), active_.end(), &member);
    if (found == active_.end()) {
      throw Error("Despawn of a '" + TypeName<T>() + "' that is not spawned from this pool");
    }
    active_.erase(found);
    inactive_.push_back(&member);
    if constexpr (std::is_base_of_v<IDespawnable, T>) static_cast<IDespawnable*>(&member)->OnDespawned();
    OnDespawned(member);
  }

  void Despawn(IDespawnable& member) override {
    if constexpr (std::is_base_of_v<IDespawnable, T>) {
      for (T* candidate : active_) {
        if (static_cast<IDespawnable*>(candidate) == &member) return Despawn(*candidate);
      }
      throw Error("Despawn of a '" + TypeName<T>() + "' that is not spawned from this pool");
    } else {
      throw Error("Pool of '" + TypeName<T>() + "' has no poolable members");
    }
  }

  std::size_t NumTotal() const override { return active_.size() + inactive_.size(); }
  std::size_t NumActive() const override { return active_.size(); }
  std::size_t NumInactive() const override { return inactive_.size(); }
  // Spawned members in the order they were taken.
  const std::vector<T*>& ActiveMembers() const { return active_; }

 protected:
  // A derived pool's own hooks, after the member's.
  virtual void OnSpawned(T& /*member*/, Args... /*args*/) {}
  virtual void OnDespawned(T& /*member*/) {}

 private:
  friend struct detail::PoolAccess;

  T* MakeMember() {
    if (!makeMember_) throw Error("Pool of '" + TypeName<T>() + "' is not bound in a context");
    return makeMember_();
  }

  std::function<T*()> makeMember_;  // set by the context that binds the pool
  std::vector<T*> inactive_;        // a stack: the last member given back is spawned first
  std::vector<T*> active_;
};

namespace detail {
struct PoolAccess {
  template <class T, class... Args>
  static void Setup(MemoryPool<T, Args...>& pool, std::function<T*()> makeMember, std::size_t initialSize) {
    pool.makeMember_ = std::move(makeMember);
    for (std::size_t i = 0; i < initialSize; ++i) pool.inactive_.push_back(pool.MakeMember());
  }
};
}  // namespace detail

}  // namespace engine::di
