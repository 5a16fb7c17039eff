// Multicast event with delegate semantics: handlers run in the order they were added,
// every invoke works on a snapshot, a throwing handler stops the rest of that invoke,
// adding twice calls twice, removing takes the last matching handler, and removing an
// absent handler does nothing. Member handlers are identified by (object, method); an
// object deriving from engine::Lifetime is skipped once destroyed. Depends on nothing.
#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Lifetime.h"

namespace engine {

// Identity of a handler that is not an (object, method) pair: returned by Add(fn).
using HandlerId = std::uint64_t;

template <class... Args>
class Event {
 public:
  using Function = std::function<void(Args...)>;

  // Adds obj->method; the same pair removes it.
  template <class T, class Method>
  void Add(T* obj, Method method) {
    static_assert(std::is_member_function_pointer_v<Method>);
    Handler h;
    h.object = obj;
    h.method = MethodKey(method);
    if constexpr (std::is_base_of_v<Lifetime, T>) {
      h.alive = obj->LifetimeToken();
      h.tracked = true;
    }
    h.call = [obj, method](Args... args) { (obj->*method)(args...); };
    handlers_.push_back(std::move(h));
  }

  template <class T, class Method>
  void Remove(T* obj, Method method) {
    RemoveLast([&](const Handler& h) { return h.object == obj && h.method == MethodKey(method); });
  }

  // Adds a free handler (lambda, function); keep the id to remove it.
  HandlerId Add(Function fn) {
    Handler h;
    h.id = ++lastId_;
    h.call = std::move(fn);
    handlers_.push_back(std::move(h));
    return h.id;
  }

  // Adds a free handler that is skipped once `owner` has expired.
  HandlerId Add(std::weak_ptr<const void> owner, Function fn) {
    HandlerId id = Add(std::move(fn));
    handlers_.back().alive = std::move(owner);
    handlers_.back().tracked = true;
    return id;
  }

  void Remove(HandlerId id) {
    RemoveLast([&](const Handler& h) { return h.id != 0 && h.id == id; });
  }

  // Calls every handler of a snapshot taken now; an exception from a handler propagates.
  void Invoke(Args... args) {
    Prune();
    std::vector<Handler> snapshot = handlers_;
    for (const Handler& h : snapshot) {
      if (h.tracked && h.alive.expired()) continue;
      h.call(args...);
    }
  }

  bool IsEmpty() const { return Count() == 0; }
  std::size_t Count() const {
    std::size_t n = 0;
    for (const Handler& h : handlers_) n += (h.tracked && h.alive.expired()) ? 0 : 1;
    return n;
  }
  void Clear() { handlers_.clear(); }

 private:
  struct Handler {
    const void* object = nullptr;
    std::string method;  // bytes of the member-function pointer
    HandlerId id = 0;
    bool tracked = false;
    std::weak_ptr<const void> alive;
    Function call;
  };

  template <class Method>
  static std::string MethodKey(Method method) {
    std::string key(sizeof(Method), '\0');
    std::memcpy(key.data(), &method, sizeof(Method));
    return key;
  }

  template <class Pred>
  void RemoveLast(Pred pred) {
    for (auto it = handlers_.rbegin(); it != handlers_.rend(); ++it) {
      if (pred(*it)) {
        handlers_.erase(std::next(it).base());
        return;
      }
    }
  }

  void Prune() {
    std::erase_if(handlers_, [](const Handler& h) { return h.tracked && h.alive.expired(); });
  }

  std::vector<Handler> handlers_;
  HandlerId lastId_ = 0;
};

}  // namespace engine
