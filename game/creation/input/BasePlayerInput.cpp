/*
 * Turns a polled pointer state into drag, hold and touch-end events, and connects listeners to
 * them. Poll compares each frame with the previous one, so it must run every frame, including the
 * one where the touch has ended.
 */
#include "game/creation/input/BasePlayerInput.h"

namespace VarnelCommon::PlayerInput {

BasePlayerInput::BasePlayerInput() {
  touchEndEvent.Add([] {});
  dragEvent.Add([](glm::vec2) {});
  holdEvent.Add([](glm::vec2) {});
}

void BasePlayerInput::Subscribe(IInputListener& listener) {
  // The combined listener is registered once per event through its matching base; Unsubscribe uses
  // the same casts to name the same handlers.
  holdEvent.Add(static_cast<IHoldListener*>(&listener), &IHoldListener::OnInputHold);
  dragEvent.Add(static_cast<IDragListener*>(&listener), &IDragListener::OnInputDrag);
  touchEndEvent.Add(static_cast<IInputFinishedListener*>(&listener),
                    &IInputFinishedListener::OnInputFinished);
}

void BasePlayerInput::Unsubscribe(IInputListener& listener) {
  holdEvent.Remove(static_cast<IHoldListener*>(&listener), &IHoldListener::OnInputHold);
  dragEvent.Remove(static_cast<IDragListener*>(&listener), &IDragListener::OnInputDrag);
  touchEndEvent.Remove(static_cast<IInputFinishedListener*>(&listener),
                       &IInputFinishedListener::OnInputFinished);
}

void BasePlayerInput::Subscribe(IHoldListener& listener) {
  holdEvent.Add(&listener, &IHoldListener::OnInputHold);
}
void BasePlayerInput::Unsubscribe(IHoldListener& listener) {
  holdEvent.Remove(&listener, &IHoldListener::OnInputHold);
}
void BasePlayerInput::Subscribe(IDragListener& listener) {
  dragEvent.Add(&listener, &IDragListener::OnInputDrag);
}
void BasePlayerInput::Unsubscribe(IDragListener& listener) {
  dragEvent.Remove(&listener, &IDragListener::OnInputDrag);
}
void BasePlayerInput::Subscribe(IInputFinishedListener& listener) {
  touchEndEvent.Add(&listener, &IInputFinishedListener::OnInputFinished);
}
void BasePlayerInput::Unsubscribe(IInputFinishedListener& listener) {
  touchEndEvent.Remove(&listener, &IInputFinishedListener::OnInputFinished);
}

// Falls back to default settings until Inject has supplied some.
const PlayerInputSettings& BasePlayerInput::Settings() const {
  static const PlayerInputSettings defaults;
  return settings != nullptr ? *settings : defaults;
}

void BasePlayerInput::Poll(bool isDown, glm::vec2 p, glm::vec2 screenSize, double now,
                           glm::vec2 holdPosition) {
  if (isDown) {
    // A new touch starts from its own position and time, so the jump from the last touch is not
    // taken for a drag.
    if (!touchExisted) {
      prevPos = p;
      lastMoveTime = static_cast<float>(now);
    }
    touchExisted = true;
    // Measured as a share of the screen on each axis: 54 pixels on a width of 1080 give 0.05.
    glm::vec2 d = (p - prevPos) / screenSize;
    if (glm::length(d) > Settings().MoveThreshold()) {
      PushDragEvent(d);
      lastMoveTime = static_cast<float>(now);
    } else if (static_cast<float>(now) - lastMoveTime > Settings().HoldDelay()) {
      PushHoldEvent(holdPosition);
    }
    prevPos = p;
  } else if (touchExisted) {
    PushTouchEndEvent();
    touchExisted = false;
  }
}

}  // namespace VarnelCommon::PlayerInput
