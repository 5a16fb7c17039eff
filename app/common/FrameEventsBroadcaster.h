// Per-frame callbacks for plain objects that are not tickable themselves.
#pragma once

#include "engine/core/Event.h"
#include "engine/di/Lifecycle.h"

namespace VarnelCommon::Common {

// Turns the container's tick, late tick, fixed tick and dispose calls into events that other
// objects can subscribe to. Each override hands its own event to Raise, which skips an empty one.
// Dispose raises its event but does not clear the subscriptions.
class FrameEventsBroadcaster : public engine::di::ITickable,
                               public engine::di::ILateTickable,
                               public engine::di::IFixedTickable,
                               public engine::di::IDisposable {
 public:
  engine::Event<> OnTick;
  engine::Event<> OnLateTick;
  engine::Event<> OnFixedTick;
  engine::Event<> OnDispose;

  void Tick() override { Raise(OnTick); }
  void LateTick() override { Raise(OnLateTick); }
  void FixedTick() override { Raise(OnFixedTick); }
  void Dispose() override { Raise(OnDispose); }

 private:
  static void Raise(engine::Event<>& event) {
    if (!event.IsEmpty()) event.Invoke();
  }
};

}  // namespace VarnelCommon::Common
