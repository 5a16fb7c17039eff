// Base of factories that create plain objects and inject them with the container's bindings.
#pragma once

#include <memory>

#include "engine/di/Context.h"

namespace VarnelCommon::Common {

class DiFactory {
 public:
  // The injected method: remembers the container that builds the products.
  void Inject(engine::di::Context& container) { container_ = &container; }

  // Injects the container's bindings into an existing object.
  template <class T>
  void InjectObject(T& object) {
    Container().Inject(object);
  }

 protected:
  // A new T made by its parameterless constructor, then injected.
  template <class T>
  std::unique_ptr<T> CreateInternal() {
    auto object = std::make_unique<T>();
    Container().Inject(*object);
    return object;
  }

  engine::di::Context& Container() {
    if (container_ == nullptr) throw std::logic_error("DiFactory used before the container injected it");
    return *container_;
  }

 private:
  engine::di::Context* container_ = nullptr;
};

}  // namespace VarnelCommon::Common
