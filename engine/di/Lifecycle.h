// Lifecycle interfaces a context drives: objects bound under them are created when the context
// starts and called in binding order. Depends on nothing.
#pragma once

namespace engine::di {

// Start-up work, run once by Context::Start after every lifecycle object exists.
class IInitializable {
 public:
  virtual ~IInitializable() = default;
  virtual void Initialize() = 0;
};

// Per-frame work, run by Context::Tick.
class ITickable {
 public:
  virtual ~ITickable() = default;
  virtual void Tick() = 0;
};

// Per-frame work after the frame's other updates, run by Context::LateTick.
class ILateTickable {
 public:
  virtual ~ILateTickable() = default;
  virtual void LateTick() = 0;
};

// Fixed-step work, run by Context::FixedTick.
class IFixedTickable {
 public:
  virtual ~IFixedTickable() = default;
  virtual void FixedTick() = 0;
};

// Teardown, run by Context::Dispose before the context destroys what it owns.
class IDisposable {
 public:
  virtual ~IDisposable() = default;
  virtual void Dispose() = 0;
};

}  // namespace engine::di
