// Failures the container raises. Every message names the type involved and the context.
// Depends on the standard library only.
#pragma once

#include <stdexcept>

namespace engine::di {

// Base of every container failure.
class Error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Nothing in the asking context or its ancestors is bound under the requested type.
class MissingBindingError : public Error {
 public:
  using Error::Error;
};

// One instance was requested but the nearest context binds the type more than once.
class AmbiguousBindingError : public Error {
 public:
  using Error::Error;
};

// Building an object needs that object again; the message lists the chain.
class CycleError : public Error {
 public:
  using Error::Error;
};

// The context is used out of order: binding after start, ticking before start, using it after
// dispose, or disposing a parent before its children.
class ContextStateError : public Error {
 public:
  using Error::Error;
};

}  // namespace engine::di
