// What a touch listener implements: hold (the finger rests, at a screen position), drag
// (the finger moved since the last frame, as a fraction of the screen) and input finished
// (the finger was lifted). IInputListener marks a listener of all three.
#pragma once

#include <glm/glm.hpp>

namespace VarnelCommon::PlayerInput {

class IHoldListener {
 public:
  virtual ~IHoldListener() = default;
  virtual void OnInputHold(glm::vec2 position) = 0;
};

class IDragListener {
 public:
  virtual ~IDragListener() = default;
  virtual void OnInputDrag(glm::vec2 offset) = 0;
};

class IInputFinishedListener {
 public:
  virtual ~IInputFinishedListener() = default;
  virtual void OnInputFinished() = 0;
};

class IInputListener : public IHoldListener, public IDragListener, public IInputFinishedListener {};

}  // namespace VarnelCommon::PlayerInput
