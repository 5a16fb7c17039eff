// Subscription to the one-finger input events. Subscribing the same listener twice makes
// it receive every event twice; unsubscribing one that is not subscribed does nothing.
#pragma once

#include "game/creation/input/InputListeners.h"

namespace VarnelCommon::PlayerInput {

class IPlayerInput {
 public:
  virtual ~IPlayerInput() = default;
  // Hold, then drag, then touch end.
  virtual void Subscribe(IInputListener& listener) = 0;
  virtual void Unsubscribe(IInputListener& listener) = 0;
  virtual void Subscribe(IHoldListener& listener) = 0;
  virtual void Unsubscribe(IHoldListener& listener) = 0;
  virtual void Subscribe(IDragListener& listener) = 0;
  virtual void Unsubscribe(IDragListener& listener) = 0;
  virtual void Subscribe(IInputFinishedListener& listener) = 0;
  virtual void Unsubscribe(IInputFinishedListener& listener) = 0;
};

}  // namespace VarnelCommon::PlayerInput
