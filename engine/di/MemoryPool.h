// Object pools the container binds: MemoryPool<T> hands out members and takes them back, making new
// ones on demand without a limit. Members are made (and owned) by the context the pool is bound in;
// the pool only tracks them. Depends on the standard library only.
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

// Hooks of a pooled object, called as it leaves and re-enters its pool.
class IPoolable {
 public:
  virtual ~IPoolable() = default;
  // Taken from `pool`; keep it to give the object back with pool.Despawn(*this).
  virtual void OnSpawned(IMemoryPool& pool) = 0;
  virtual void OnDespawned() = 0;
};

// The pool as its members see it.
class IMemoryPool {
 public:
  virtual ~IMemoryPool() = default;
  virtual void Despawn(IPoolable& member) = 0;
  virtual std::size_t NumTotal() const = 0;
  virtual std::size_t NumActive() const = 0;
  virtual std::size_t NumInactive() const = 0;
};

namespace detail {
struct PoolAccess;
}

template <class T>
class MemoryPool : public IMemoryPool {
 public:
  MemoryPool() = default;
  MemoryPool(const MemoryPool&) = delete;
  MemoryPool& operator=(const MemoryPool&) = delete;

  // The member given back last, or a new one when none is free.
  T& Spawn() {
    if (inactive_.empty()) inactive_.push_back(MakeMember());
    T* member = inactive_.back();
    inactive_.pop_back();
    active_.push_back(member);
    if constexpr (std::is_base_of_v<IPoolable, T>) static_cast<IPoolable*>(member)->OnSpawned(*this);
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
    if constexpr (std::is_base_of_v<IPoolable, T>) static_cast<IPoolable*>(&member)->OnDespawned();
  }

  void Despawn(IPoolable& member) override {
    if constexpr (std::is_base_of_v<IPoolable, T>) {
      for (T* candidate : active_) {
        if (static_cast<IPoolable*>(candidate) == &member) return Despawn(*candidate);
      }
      throw Error("Despawn of a '" + TypeName<T>() + "' that is not spawned from this pool");
    } else {
      throw Error("Pool of '" + TypeName<T>() + "' has no poolable members");
    }
  }

  std::size_t NumTotal() const override { return active_.size() + inactive_.size(); }
  std::size_t NumActive() const override { return active_.size(); }
  std::size_t NumInactive() const override { return inactive_.size(); }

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
  template <class T>
  static void Setup(MemoryPool<T>& pool, std::function<T*()> makeMember, std::size_t initialSize) {
    pool.makeMember_ = std::move(makeMember);
    for (std::size_t i = 0; i < initialSize; ++i) pool.inactive_.push_back(pool.MakeMember());
  }
};
}  // namespace detail

}  // namespace engine::di
